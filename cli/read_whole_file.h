#pragma once
// Whole inputs: the record commands take a file's path, stats and encode read
// standard input, sign-update streams the files it signs. All are held to a
// stated size, and only a regular file is read: a directory, a FIFO or
// /dev/zero is refused in one line instead of blocking, never ending,
// running out of memory or aborting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/shown_arg.h"

namespace zanpo::cli {

// Far above any real record file or pasted text.
inline constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;
inline constexpr const char* kMaxInputText = "64 MiB";

// Reads a regular file from start to end, handing each chunk read to
// `take(const char* bytes, std::size_t size)`. False after telling err, in one
// line, that the file cannot be read.
template <typename Take>
bool readRegularFile(const std::string& path, std::ostream& err, std::size_t maxBytes, Take take) {
  const auto fail = [&](const char* why) {
    err << "cannot read " << shownArg(path) << ": " << why << "\n";
    return false;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? "no such file" : "cannot be opened");
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return fail("not a regular file");
  if (static_cast<unsigned long long>(status.st_size) > maxBytes)
    return fail((std::string("larger than ") + kMaxInputText).c_str());
  std::size_t total = 0;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail("read error");
    if (got == 0) return true;
    total += static_cast<std::size_t>(got);
    if (total > maxBytes) return fail((std::string("larger than ") + kMaxInputText).c_str());
    take(chunk, static_cast<std::size_t>(got));
  }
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
