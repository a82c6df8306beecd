#pragma once
// One draw as a player's table gives it, checked, and the record line it
// becomes.
#include <array>
#include <string>

namespace zanpo {

struct ImportedDraw {
  // The draw id's year is the date's year.
  int year = 0;
  int issue = 0;
  int month = 0;
  int day = 0;
  std::array<int, 6> drawn{};  // in drawn order, as the table lists them
  int special = 0;
  // Where it came from: which of the files read together, and the line in it.
  int file = 0;
  int line = 0;

  // "2025072": the year/issue of a record line.
  std::string recordId() const;
  // "20250703".
  std::string dateText() const;
};

// The record line of a draw (GB18030): year/issue, date, the six drawn
// Numbers and the special Number in two digits, then the special Number's
// zodiac animal and element in the table of the draw date's lottery year,
// all apart by single spaces.
std::string recordLineOf(const ImportedDraw& draw);

}  // namespace zanpo
