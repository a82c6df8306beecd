#pragma once
// Writing a file whole so that an interrupted or failed write never damages
// the file that was there: the bytes go to a temporary file beside it, which
// is then renamed over it in one step.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace zanpo {

// The file a chain of symbolic links ends at, which need not exist yet;
// nothing for a loop. A file shared through a link is written, and locked,
// there.
std::optional<QString> finalTarget(QString path);

// Writes `bytes` to `path`, replacing any file there. A symbolic link is
// followed: its final target is replaced, from a temporary file in the
// target's own directory, and keeps its mode. A file that the user may not
// write (no write permission, or none in its mode at all, which root would
// otherwise ignore) is not replaced. Returns false then, or when the
// temporary file cannot be written or renamed; the file is then untouched
// and no temporary file is left behind.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Whether writeFileAtomically(path, …) would refuse for want of permission:
// the file (a link's final target) is there, regular, and the user may not
// write it. Retrying cannot help then; the user must change the file.
bool isReadOnlyFile(const QString& path);

// Writes the file `copied` followed by `added` to `path`, by the same rules:
// `path` itself for `copied` adds to a file, `added` empty copies one. The
// copied file is read a piece at a time, never held whole, and must be a
// regular file or missing (then `added` alone is written).
bool writeCopyAtomically(const QString& path, const QString& copied, const QByteArray& added);

// Renames `from` over `to`, replacing it in one step. Returns false on failure.
bool replaceFile(const QString& from, const QString& to);

// Lets tests make renames onto chosen targets fail, standing in for a process
// killed between writing the temporary file and renaming it. Pass {} to let
// every rename go ahead again.
using RenameFault = std::function<bool(const QString& target)>;
void setRenameFaultForTesting(RenameFault fails);

}  // namespace zanpo
