#pragma once
// Whole inputs: the record commands take a file's path, stats and encode read
// standard input, sign-update streams the files it signs. All are held to a
// stated size, and only a regular file is read: a directory, a FIFO or
// /dev/zero is refused in one line instead of blocking, never ending,
// running out of memory or aborting.
#include <algorithm>
#include <cstddef>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "cli/shown_arg.h"
#include "io/read_file.h"

namespace zanpo::cli {

// Far above any real record file or pasted text.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;
inline constexpr const char* kMaxInputText = "64 MiB";

// Reads a regular file from start to end, handing each chunk read to
// `take(const char* bytes, std::size_t size)`. False after telling err, in one
// line, that the file cannot be read.
template <typename Take>
bool readRegularFile(const std::string& path, std::ostream& err, std::size_t maxBytes, Take take) {
  const qint64 most = qint64(std::min<std::size_t>(maxBytes, std::numeric_limits<qint64>::max()));
  const FileRead read = readFileInPieces(QByteArray::fromStdString(path), most,
                                         [&](const char* bytes, qint64 size) { take(bytes, std::size_t(size)); });
  if (read.outcome == FileRead::Outcome::Read) return true;
  err << "cannot read " << shownArg(path) << ": ";
  if (read.outcome == FileRead::Outcome::Missing)
    err << "no such file";
  else if (read.problem == FileRead::Problem::NotARegularFile)
    err << "not a regular file";
  else if (read.problem == FileRead::Problem::TooLarge)
    err << "larger than " << kMaxInputText;
  else
    err << "read error";
  err << "\n";
  return false;
}

// nullopt after telling err, in one line, that the file cannot be read.
inline std::optional<std::string> readWholeFile(const std::string& path, std::ostream& err,
                                                std::size_t maxBytes = kMaxInputBytes) {
  std::string bytes;
  if (!readRegularFile(path, err, maxBytes, [&](const char* chunk, std::size_t size) { bytes.append(chunk, size); }))
    return std::nullopt;
  return bytes;
}

// Standard input, whole; nullopt after telling err, in one line, why not.
inline std::optional<std::string> readWholeInput(std::istream& in, std::ostream& err,
                                                 std::size_t maxBytes = kMaxInputBytes) {
  std::string bytes;
  char chunk[1 << 16];
  try {
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      if (bytes.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) {
        err << "cannot read standard input: larger than " << kMaxInputText << "\n";
        return std::nullopt;
      }
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw std::ios_base::failure("read error");
  } catch (const std::ios_base::failure&) {
    // The stream library reports a failed read(2), such as a directory as
    // standard input, by throwing.
    err << "cannot read standard input: read error\n";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace zanpo::cli
