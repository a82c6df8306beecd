#pragma once
// Writing a file whole so that an interrupted or failed write never damages
// the file that was there: the bytes go to a temporary file beside it, which
// is then renamed over it in one step.
#include <QByteArray>
#include <QString>
#include <functional>

namespace zanpo {

// Writes `bytes` to `path`, replacing any file there. Returns false when the
// temporary file cannot be written or renamed; `path` is then untouched and no
// temporary file is left behind.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Renames `from` over `to`, replacing it in one step. Returns false on failure.
bool replaceFile(const QString& from, const QString& to);

// Lets tests make renames onto chosen targets fail, standing in for a process
// killed between writing the temporary file and renaming it. Pass {} to let
// every rename go ahead again.
using RenameFault = std::function<bool(const QString& target)>;
void setRenameFaultForTesting(RenameFault fails);

}  // namespace zanpo
