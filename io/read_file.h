#pragma once
// Reading one of the program's files whole. Only a regular file is read: a
// FIFO would block the window and a device may never end, so anything else
// counts as unreadable, as does a file that cannot be opened or read. Callers
// keep an unreadable file as it is rather than replace what they never saw.
#include <QByteArray>
#include <QString>
#include <functional>
#include <limits>

namespace zanpo {

struct FileRead {
  enum class Outcome { Missing, Read, Unreadable };
  // Why a file is unreadable.
  enum class Problem { None, NotARegularFile, TooLarge, ReadFailed };
  Outcome outcome = Outcome::Missing;
  QByteArray bytes;  // only with Read
  Problem problem = Problem::None;  // only with Unreadable

  bool unreadable() const { return outcome == Outcome::Unreadable; }
};

// A file longer than `maxBytes` is unreadable too.
FileRead readFile(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());

// The same rules, a piece at a time: each piece goes to `take` and none is
// kept, for a file too large to hold (one to sign, say); the result's bytes
// stay empty.
using FilePiece = std::function<void(const char* bytes, qint64 size)>;
FileRead readFileInPieces(const QString& path, qint64 maxBytes, const FilePiece& take);
// The same for a path as the system names it (its bytes, whatever their
// encoding), as a command line passes it.
FileRead readFileInPieces(const QByteArray& nativePath, qint64 maxBytes, const FilePiece& take);

// Lets tests make reads of chosen files fail after they were opened, the way
// a disk error does, so that the unreadable cases run as root too. Pass {} to
// let every read go ahead again.
using ReadFault = std::function<bool(const QString& path)>;
void setReadFaultForTesting(ReadFault fails);

}  // namespace zanpo
