#pragma once
// One record line: its fields cut out by byte position.
//
// Every field is a view of the line's own GB18030 bytes; a line too short for
// a field gives a shortened or empty field, and nothing here validates a line.
#include <array>
#include <string_view>

namespace zanpo {

class DrawRecord {
 public:
  explicit DrawRecord(std::string_view line) : line_(line) {}

  std::string_view line() const { return line_; }
  std::string_view yearIssue() const { return bytes(1, 7); }  // "2015018"
  std::string_view issue() const { return bytes(5, 3); }      // "018"
  std::string_view drawDate() const { return bytes(9, 8); }   // "20150208"
  std::string_view drawYear() const { return bytes(9, 4); }
  std::string_view monthDay() const { return bytes(13, 4); }
  // The six drawn Numbers in drawn order, as stored with their separators.
  std::string_view drawnField() const { return bytes(18, 17); }
  // The k-th drawn Number (k = 1..6) as its two-byte text.
  std::string_view drawnNumber(int k) const { return bytes(18 + 3 * (k - 1), 2); }
  std::string_view specialNumber() const { return bytes(36, 2); }
  std::string_view specialZodiac() const { return bytes(39, 2); }
  // The last two bytes of the line, however long it is.
  std::string_view specialElement() const {
    return line_.substr(line_.size() < 2 ? 0 : line_.size() - 2);
  }

  // The six drawn Numbers as integers (see numberValue), ascending.
  std::array<int, 6> drawnInSizeOrder() const;

 private:
  // 1-based byte position, as the layout of a line is written.
  std::string_view bytes(std::size_t from, std::size_t count) const {
    return from - 1 < line_.size() ? line_.substr(from - 1, count) : std::string_view();
  }
  std::string_view line_;
};

// The value of the leading ASCII digits of a text; 0 when there are none.
int numberValue(std::string_view text);

}  // namespace zanpo
