#pragma once
// The enciphered draw-record file: its cipher, its lines, and a check that
// deciphered bytes really are record lines.
//
// The file is the record text (GB18030, CR LF line ends) run through RC4 with
// the format's pass phrase. The pass phrase is part of the format, not a
// secret: every copy of the file in the world uses it.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

// The records as last read, oldest first: each line its GB18030 bytes without
// the CR LF. The list holds the text and where each of its lines starts; a
// line is a view into that text, valid as long as the list is neither
// changed nor moved.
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

  std::size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  bool empty() const { return size() == 0; }
  // Every line is followed by its CR LF, the last one as if it were.
  std::string_view operator[](std::size_t i) const {
    return std::string_view(text_).substr(starts_[i], starts_[i + 1] - kLineEnd.size() - starts_[i]);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const;
  const_iterator end() const;
  void push_back(std::string_view line);

  friend bool operator==(const RecordLines& a, const RecordLines& b);

 private:
  static constexpr std::string_view kLineEnd = "\r\n";

  std::string text_;
  // Where each line starts, and one more after the last line's CR LF.
  std::vector<std::size_t> starts_;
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

// The first thing that keeps deciphered bytes from being a history to
// store: no text at all, a line that is no record line or holds a zero byte
// (an error page, a foreign file, bytes deciphered with the wrong key, good
// lines followed by anything else), or a draw dated after `latestDate`
// ("YYYYMMDD"), which no server can know of yet.
struct HistoryFault {
  enum class Kind { None, Empty, NotARecordLine, DatedAhead };
  Kind kind = Kind::None;
  std::size_t line = 0;   // 1-based: the line at fault
  std::string drawDate;   // DatedAhead: that line's draw date

  bool none() const { return kind == Kind::None; }
};
HistoryFault firstFault(std::string_view deciphered, std::string_view latestDate);

}  // namespace zanpo
