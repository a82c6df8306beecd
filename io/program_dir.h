#pragma once
// Where every file of the program lives: the directory of the running
// executable, or the per-user data directory when that one is not writable
// (a copy on a read-only medium, say) or belongs to the system's package.
// Decided once at start. When the executable's directory is only read-only,
// the files already there are still read until the per-user copies exist.
#include <QString>

namespace zanpo {

class ProgramDir {
 public:
  // `readOnlyPath`: the executable's directory when the files go to `path`
  // because that one is read-only; empty otherwise.
  explicit ProgramDir(QString path, QString readOnlyPath = {});

  // The executable's directory when a file can be created there, else
  // `userDataDir` (created when missing).
  static ProgramDir choose(const QString& executableDir, const QString& userDataDir);
  // choose() with the running executable's directory and
  // QStandardPaths::AppDataLocation.
  static ProgramDir atStart();
  // QStandardPaths::AppDataLocation alone (created when missing), whoever
  // runs the program: for a program that the system's package manager
  // installed, whose own directory belongs to the system.
  static ProgramDir ofUser();

  const QString& path() const { return path_; }
  // A file of the program directory: file("Zanpo.ini").
  QString file(const QString& name) const;
  QString file(const char* utf8Name) const { return file(QString::fromUtf8(utf8Name)); }
  // Where to read a file from: file(name) once it exists, else the copy in
  // the read-only executable's directory when there is one.
  QString fileToRead(const QString& name) const;
  QString fileToRead(const char* utf8Name) const { return fileToRead(QString::fromUtf8(utf8Name)); }

 private:
  QString path_;
  QString readOnlyPath_;
};

}  // namespace zanpo
