#pragma once
// The rows of an import that cannot be taken, as the preview lists them:
// each with its file, line and reasons. A table of millions of bad lines
// lists only the first of them, and counts them all.
#include <cstddef>
#include <string>
#include <vector>

namespace zanpo {

struct BadRow {
  int file = 0;
  int line = 0;   // 1-based, a header row counting as line 1
  int lines = 1;  // the lines of the file it takes: more when a quote ran over line ends
  std::string reason;  // UTF-8, Chinese, as the preview lists it
};

class BadRows {
 public:
  // Far more than anyone reads through; enough to see what went wrong.
  static constexpr std::size_t kListed = 1000;

  void add(BadRow row);
  // Another's rows, as those of the file numbered `file`.
  void add(const BadRows& rows, int file);

  // The first kListed by file and line.
  const std::vector<BadRow>& listed() const { return listed_; }
  // Every bad line, listed or not.
  std::size_t lines() const { return lines_; }
  // The bad lines of the rows not listed.
  std::size_t unlistedLines() const;
  bool empty() const { return lines_ == 0; }

 private:
  std::vector<BadRow> listed_;
  std::size_t lines_ = 0;
};

}  // namespace zanpo
