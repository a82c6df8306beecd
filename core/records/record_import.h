#pragma once
// Bringing a player's draws into a history: which of them are new, which the
// history has already, and which it has with other numbers. Draws are
// matched by draw id; the history is never changed behind the player's back:
// a draw it holds with other numbers is a conflict, replaced only when the
// player says so.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/records/draw_table.h"
#include "core/records/record_file.h"

namespace zanpo {

// One file (or pasted text) of an import, read.
struct ImportSource {
  std::string name;  // as the preview names it
  DrawTable table;
};

struct DrawConflict {
  std::size_t historyLine;  // 0-based index of the line in the history
  ImportedDraw imported;
};

struct ImportPlan {
  std::vector<ImportedDraw> fresh;      // oldest first by draw id
  std::size_t present = 0;              // held already with the same numbers
  std::vector<DrawConflict> conflicts;  // oldest first by draw id
  BadRows bad;
};

// Several sources are one import: a draw listed twice with the same date
// and numbers counts once; listed again with others, the later row is bad.
// A draw is the same as the history's when its date, its six drawn Numbers
// (in any order) and its special Number are the same. A draw dated after
// `latestDate` ("yyyymmdd", tomorrow as the update has it) is a bad row:
// taken in, it would stand as the newest draw for good and every pick would
// be saved for a draw after it that never comes.
ImportPlan planImport(const RecordLines& history, const std::vector<ImportSource>& sources,
                      std::string_view latestDate);

// overwrite[i]: whether conflicts[i] replaces the history's line.
bool changesHistory(const ImportPlan& plan, const std::vector<bool>& overwrite);

// The history with the fresh draws in their places by draw id, each before
// the first line with a later one, and the conflicts chosen to overwrite
// replaced in place. Lines that are no draws stay where they are.
RecordLines mergedHistory(const RecordLines& history, const ImportPlan& plan, const std::vector<bool>& overwrite);

// "20250703 07 17 24 35 37 45 12": a draw as a line of text lists both
// versions of a conflict; from a record line, or from an imported draw.
std::string drawText(std::string_view recordLine);
std::string drawText(const ImportedDraw& draw);

// One version of a conflicting draw as the preview shows it beside the
// other: its date, drawn Numbers in drawn order and special Number in two
// digits, each marked where the other version differs. A drawn Number is
// marked when the other's six lack it, wherever they list it.
struct ConflictSide {
  std::string date;
  std::array<std::string, 6> drawn;
  std::string special;
  bool dateDiffers = false;
  std::array<bool, 6> drawnDiffers{};
  bool specialDiffers = false;
};

// The history's version, then the imported one.
std::array<ConflictSide, 2> conflictSides(std::string_view heldLine, const ImportedDraw& imported);

}  // namespace zanpo
