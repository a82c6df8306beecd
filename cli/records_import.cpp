/*
 * Carries out records import. Arguments are parsed, every source file is read as a draw table, the
 * target history is read, and planImport sorts the rows into new, present, conflicting and bad.
 * The plan's rows and a summary line go to out. A write happens only when there are no bad rows
 * and the conflicts are absent or accepted. It goes through RecordFiles::writeOver and merges only
 * if the history handed back still equals what was planned over; each refused write ends with
 * status 1.
 */
#include "cli/records_import.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "cli/shown_arg.h"
#include "core/records/record_import.h"
#include "io/record_file_writer.h"
#include "io/record_store.h"

namespace zanpo::cli {
namespace {

struct ImportArgs {
  std::vector<std::string> files;
  std::string into;
  bool dryRun = false;
  bool acceptConflicts = false;
  bool verbose = false;
};

std::optional<ImportArgs> importArgs(const std::vector<std::string>& args) {
  ImportArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --into is taken once and needs a value after it. A second --into, or one at the end, falls
    // through to the "--" branch and makes the arguments a usage error.
    if (args[i] == "--into" && i + 1 < args.size() && parsed.into.empty()) {
      parsed.into = args[++i];
    } else if (args[i] == "--dry-run") {
      parsed.dryRun = true;
    } else if (args[i] == "--accept-conflicts") {
      parsed.acceptConflicts = true;
    } else if (args[i] == "--verbose") {
      parsed.verbose = true;
    } else if (args[i].starts_with("--")) {
      return std::nullopt;
    } else {
      parsed.files.push_back(args[i]);
    }
  }
  // At least one source file and a target are both required, so flags alone are refused.
  if (parsed.files.empty() || parsed.into.empty()) return std::nullopt;
  return parsed;
}

// The history to import into: none yet when the file does not exist.
std::optional<RecordLines> history(const std::string& path, std::ostream& err) {
  // A missing target counts as an empty history, so importing into a new path creates it.
  if (!std::filesystem::exists(path)) return RecordLines();
  auto bytes = readWholeFile(path, err);
  if (!bytes) return std::nullopt;
  RecordLines lines = readRecordFile(std::move(*bytes));
  // A file of some other kind, or one enciphered with another key, would be
  // rewritten with the draws mixed into its bytes.
  if (!lines.empty() && std::none_of(lines.begin(), lines.end(), isRecordLine)) {
    err << "cannot read " << shownArg(path) << ": not a draw-record file\n";
    return std::nullopt;
  }
  return lines;
}

// The rows that need a look (conflicts, bad rows, notes on a file); the new
// draws only when asked, as a history's worth of them would bury the rest.
void printPlan(const ImportPlan& plan, const std::vector<ImportSource>& sources, const RecordLines& held, bool verbose,
               std::ostream& out) {
  // Each line starts with its kind (new, conflict, bad, note) and is tab-separated. A conflict
  // line shows the held draw, then the imported one, then the source file's shown name and line.
  if (verbose)
    for (const ImportedDraw& draw : plan.fresh) out << "new\t" << draw.recordId() << '\t' << drawText(draw) << '\n';
  for (const DrawConflict& conflict : plan.conflicts) {
    const ImportedDraw& draw = conflict.imported;
    out << "conflict\t" << draw.recordId() << '\t' << drawText(held[conflict.historyLine]) << '\t' << drawText(draw)
        << '\t' << sources[static_cast<std::size_t>(draw.file)].name << '\t' << draw.line << '\n';
  }
  for (const BadRow& bad : plan.bad.listed())
    out << "bad\t" << sources[static_cast<std::size_t>(bad.file)].name << '\t' << bad.line << '\t' << bad.reason << '\n';
  if (const std::size_t unlisted = plan.bad.unlistedLines())
    out << "note\t\t" << unlisted << " more bad lines, after the first " << BadRows::kListed << " bad rows, are not listed\n";
  for (const ImportSource& source : sources)
    if (source.table.dayFirst == DayFirstDates::Unconfirmed)
      out << "note\t" << source.name << "\tslashed dates read day first (DD/MM/YYYY); no day above 12 confirms it\n";
}

}  // namespace

int importRecords(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = importArgs(args);
  if (!parsed) return usageError(err, kImportUsage);

  std::vector<ImportSource> sources;
  for (const std::string& file : parsed->files) {
    auto bytes = readWholeFile(file, err);
    if (!bytes) return kUsageError;
    auto table = readDrawTable(std::move(*bytes));
    if (!table) {
      err << "cannot read " << shownArg(file) << ": not a text table (save the spreadsheet as CSV)\n";
      return kUsageError;
    }
    sources.push_back({shownArg(file), std::move(*table)});
  }
  const auto held = history(parsed->into, err);
  if (!held) return kUsageError;

  const ImportPlan plan = planImport(*held, sources, latestDrawDate());
  printPlan(plan, sources, *held, parsed->verbose, out);
  // The summary ends in ": " and every branch below finishes that same line, e.g. "new 3, present
  // 120, conflicts 0, bad rows 0: written to 开奖记录.Kiv".
  out << "new " << plan.fresh.size() << ", present " << plan.present << ", conflicts " << plan.conflicts.size()
      << ", bad rows " << plan.bad.lines() << ": ";

  // Bad rows always stop the import; conflicts stop it only without --accept-conflicts, and both
  // reasons are joined with ", " when both hold. This check comes before --dry-run, so a dry run
  // still returns 3 for them.
  const bool conflictsStop = !plan.conflicts.empty() && !parsed->acceptConflicts;
  if (!plan.bad.empty() || conflictsStop) {
    out << "nothing written (" << (plan.bad.empty() ? "" : "bad rows")
        << (!plan.bad.empty() && conflictsStop ? ", " : "")
        << (conflictsStop ? "conflicts: --accept-conflicts overwrites them" : "") << ")\n";
    return kImportStopped;
  }
  // Every conflict is overwritten, since reaching here means there were none or they were
  // accepted.
  const std::vector<bool> overwrite(plan.conflicts.size(), true);
  if (!changesHistory(plan, overwrite)) {
    out << "nothing to write\n";
    return 0;
  }
  if (parsed->dryRun) {
    out << "dry run, nothing written\n";
    return 0;
  }
  const QString into = QString::fromStdString(parsed->into);
  const RecordFiles files(into, into + QStringLiteral(".bak"), recordKey());
  // Written only over the history that was planned over: another writer may
  // have changed it since it was read.
  bool changed = false;
  const RecordChange written = files.writeOver(
      [&](const RecordLines& history) -> std::optional<RecordLines> {
        // The history that writeOver passes in is compared with the one planned over. On any
        // difference nothing is merged, and changed records it so this outcome can be told apart
        // from the others.
        changed = history != *held;
        if (changed) return std::nullopt;
        return mergedHistory(history, plan, overwrite);
      },
      latestDrawDate());
  // Checked before written, since only this flag tells that the callback refused.
  if (changed) {
    out << "not written\n";
    err << "not written: " << shownArg(parsed->into) << " changed while it was read; run the import again\n";
    return 1;
  }
  if (written == RecordChange::WouldLoseDraws) {
    out << "not written\n";
    err << "not written: the backup holds draws that " << shownArg(parsed->into)
        << " lacks, and the overwritten draws would have nowhere to go\n";
    return 1;
  }
  if (written != RecordChange::Made) {
    out << "not written\n";
    err << (written == RecordChange::ReadOnly ? "read-only: " : written == RecordChange::Busy ? "busy, try again: " : "cannot write ")
        << shownArg(parsed->into) << "\n";
    return 1;
  }
  out << "written to " << shownArg(parsed->into) << "\n";
  return 0;
}

}  // namespace zanpo::cli
