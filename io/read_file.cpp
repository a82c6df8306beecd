/*
 * Opens the path through RegularFile, which sorts it into missing, not regular, failed or opened,
 * then reads it in 64 KiB chunks handed to a callback, counting bytes so the cap holds even while
 * the file grows. readFile gathers those chunks into one QByteArray. A test hook, checked after a
 * successful open, can make a chosen path fail as a read error.
 */
#include "io/read_file.h"

#include <QFile>
#include <new>

#include "io/regular_file.h"

namespace zanpo {
namespace {

// A function-local static, so the hook exists on first use; it stays empty until a test sets it.
ReadFault& readFault() {
  static ReadFault fails;
  return fails;
}

FileRead unreadable(FileRead::Problem problem) { return {FileRead::Outcome::Unreadable, {}, problem}; }

}  // namespace

void setReadFaultForTesting(ReadFault fails) { readFault() = std::move(fails); }

FileRead readFileInPieces(const QString& path, qint64 maxBytes, const FilePiece& take) {
  return readFileInPieces(QFile::encodeName(path), maxBytes, take);
}

FileRead readFileInPieces(const QByteArray& nativePath, qint64 maxBytes, const FilePiece& take) {
  RegularFile file(nativePath);
  switch (file.opened()) {
    case RegularFile::Opened::Missing: return {};
    case RegularFile::Opened::NotRegular: return unreadable(FileRead::Problem::NotARegularFile);
    case RegularFile::Opened::Failed: return unreadable(FileRead::Problem::ReadFailed);
    case RegularFile::Opened::Yes: break;
  }
  // Checked before reading, so an oversized file fails with nothing passed to take: maxBytes 10
  // and size 11 give TooLarge at once.
  if (file.size() > maxBytes) return unreadable(FileRead::Problem::TooLarge);
  if (readFault() && readFault()(QFile::decodeName(nativePath))) return unreadable(FileRead::Problem::ReadFailed);
  char chunk[1 << 16];
  for (qint64 total = 0;;) {
    const qint64 got = file.read(chunk, sizeof chunk);
    if (got < 0) return unreadable(FileRead::Problem::ReadFailed);
    if (got == 0) return {FileRead::Outcome::Read};
    // A file that grows while it is read is held to the same bound.
    total += got;
    if (total > maxBytes) return unreadable(FileRead::Problem::TooLarge);
    take(chunk, got);
  }
}

FileRead readFile(const QString& path, qint64 maxBytes) {
  try {
    QByteArray bytes;
    FileRead read = readFileInPieces(path, maxBytes, [&](const char* piece, qint64 size) {
      bytes.append(piece, qsizetype(size));
    });
    // The bytes are kept only on Read; an Unreadable result drops any pieces already appended.
    if (read.outcome == FileRead::Outcome::Read) read.bytes = std::move(bytes);
    return read;
  } catch (const std::bad_alloc&) {
    // Running out of memory while appending counts as a file too large to hold.
    return unreadable(FileRead::Problem::TooLarge);
  }
}

}  // namespace zanpo
