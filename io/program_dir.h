#pragma once
// Where every file of the program lives: the directory of the running
// executable, or the per-user data directory when that one is not writable
// (an installation under /usr, say). Decided once at start.
#include <QString>

namespace zanpo {

class ProgramDir {
 public:
  explicit ProgramDir(QString path);

  // The executable's directory when a file can be created there, else
  // `userDataDir` (created when missing).
  static ProgramDir choose(const QString& executableDir, const QString& userDataDir);
  // choose() with the running executable's directory and
  // QStandardPaths::AppDataLocation.
  static ProgramDir atStart();

  const QString& path() const { return path_; }
  // A file of the program directory: file("Zanpo.ini").
  QString file(const QString& name) const;
  QString file(const char* utf8Name) const { return file(QString::fromUtf8(utf8Name)); }

 private:
  QString path_;
};

}  // namespace zanpo
