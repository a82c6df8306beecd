#pragma once
// The enciphered draw-record file: its cipher, its lines, and a check that
// deciphered bytes really are record lines.
//
// The file is the record text (GB18030, CR LF line ends) run through RC4 with
// the format's pass phrase. The pass phrase is part of the format, not a
// secret: every copy of the file in the world uses it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/memory/huge_page_allocator.h"

namespace zanpo {

// The format's pass phrase as text (UTF-8); the key is its GB18030 bytes.
inline constexpr std::string_view kRecordPassPhrase = "松◆竹◇梅☆兰※菊★荷№桂◆7394☆";

// The cipher key for a pass phrase given as UTF-8 text: its GB18030 bytes
// (34 bytes for the default). An empty text gives the default key.
std::string recordKey(std::string_view passPhrase = {});

// Standard RC4 over the whole buffer, starting from a fresh state each call;
// enciphering and deciphering are the same operation. key is raw key bytes
// (see recordKey); an empty key means recordKey(). The bytes are changed in
// place: a history read from its file is never held twice.
std::string recordCipher(std::string bytes, std::string_view key = {});

// The same cipher over a stream: each call goes on where the last one
// stopped, so that a file can be deciphered piece by piece as it is read,
// each piece while it is still in the processor's cache.
class RecordCipher {
 public:
  explicit RecordCipher(std::string_view key = {});
  void apply(char* bytes, std::size_t size);

 private:
  std::array<std::uint8_t, 256> s_;
  std::uint8_t a_ = 0;
  std::uint8_t b_ = 0;
};

// A history's deciphered bytes as read from its file: megabytes written
// once, right after they are allocated, so kept in huge pages (see
// HugePageAllocator).
using RecordBytes = std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>>;

// The records as last read, oldest first: each line its GB18030 bytes without
// the CR LF. The lines are views into one buffer that the list owns, so a
// history of 200,000 draws is one allocation for its text and one for its
// line positions, one number a line, or a single one when the text came in
// a RecordBytes with room for the positions after it; a view stays valid as
// long as the list is neither changed nor moved.
class RecordLines {
 public:
  using value_type = std::string_view;
  class const_iterator;
  using iterator = const_iterator;

  RecordLines() = default;
  RecordLines(std::initializer_list<std::string_view> lines);
  // Deciphered text to lines: the text ends at its first zero byte; it is
  // split at every CR LF that is not inside a double-byte character; empty
  // pieces between separators are kept, an empty piece after the last one is
  // not. The lines are the text itself, not a copy of it.
  static RecordLines fromText(std::string deciphered);
  static RecordLines fromText(RecordBytes deciphered);
  // What to reserve in a RecordBytes for a text of textSize bytes, so that
  // fromText keeps the line positions of a record file right after the text,
  // in the same block: one fresh block of memory instead of two.
  static std::size_t roomFor(std::size_t textSize);

  std::size_t size() const {
    if (tableAt_ != kNoTable) return tableLines_;
    return starts_.empty() ? 0 : starts_.size() - 1;
  }
  bool empty() const { return size() == 0; }
  // Every line is followed by its CR LF, the last one as if it were.
  std::string_view operator[](std::size_t i) const {
    const std::size_t from = start(i);
    return {textData() + from, start(i + 1) - kLineEnd.size() - from};
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const;
  const_iterator end() const;
  void push_back(std::string_view line);

  friend bool operator==(const RecordLines& a, const RecordLines& b);

 private:
  static constexpr std::string_view kLineEnd = "\r\n";
  // A position in the table after a text: four bytes, in the machine's order.
  using TablePosition = std::uint32_t;
  static constexpr std::size_t kNoTable = std::size_t(-1);

  template <typename Text>
  static RecordLines fromTextIn(Text deciphered);
  const char* textData() const {
    const auto* bytes = std::get_if<RecordBytes>(&text_);
    return bytes ? bytes->data() : std::get<std::string>(text_).data();
  }
  std::size_t start(std::size_t i) const {
    if (tableAt_ == kNoTable) return starts_[i];
    TablePosition at;
    std::memcpy(&at, textData() + tableAt_ + i * sizeof at, sizeof at);
    return at;
  }
  // Adding a line moves the positions from the table into starts_.
  void leaveTable();

  // The text in whichever buffer it came.
  std::variant<std::string, RecordBytes> text_;
  // Where each line starts, and one more after the last line's CR LF: here,
  // or, from tableAt_ (where the text ends) in the RecordBytes, a table of
  // tableLines_ + 1 positions.
  std::vector<std::size_t, HugePageAllocator<std::size_t>> starts_;
  std::size_t tableAt_ = kNoTable;
  std::size_t tableLines_ = 0;
};

class RecordLines::const_iterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = std::string_view;

  const_iterator() = default;
  const_iterator(const RecordLines* lines, std::size_t i) : lines_(lines), i_(i) {}
  std::string_view operator*() const { return (*lines_)[i_]; }
  const_iterator& operator++() {
    ++i_;
    return *this;
  }
  const_iterator operator++(int) { return {lines_, i_++}; }
  difference_type operator-(const const_iterator& other) const { return difference_type(i_) - difference_type(other.i_); }
  bool operator==(const const_iterator& other) const { return i_ == other.i_; }

 private:
  const RecordLines* lines_ = nullptr;
  std::size_t i_ = 0;
};

inline RecordLines::const_iterator RecordLines::begin() const { return {this, 0}; }
inline RecordLines::const_iterator RecordLines::end() const { return {this, size()}; }

// The enciphered file as stored, to lines (recordCipher, then
// RecordLines::fromText), in the buffer the bytes came in.
RecordLines readRecordFile(std::string fileBytes, std::string_view key = {});

// Whether one line is a whole draw record: year/issue and draw date in
// digits, the six drawn Numbers and the special Number from 01 to 49 at their
// places, a zodiac animal at bytes 39-40 and one of the five elements as its
// last two bytes. Separators and the bytes between 41 and the element are
// not looked at.
bool isRecordLine(std::string_view line);

// Whether deciphered bytes are a record file and nothing else: no zero byte,
// at least one line, and every line a record line. An error page, a foreign
// file, bytes deciphered with the wrong key, or good lines followed by
// anything else fail it.
bool isRecordText(std::string_view deciphered);

// Whether the newest draw of `lines` (its last line) is older than the newest
// of `than`, by draw date and then year/issue.
bool endsBefore(const RecordLines& lines, const RecordLines& than);

}  // namespace zanpo
