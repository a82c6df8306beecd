#include "io/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zanpo {
namespace {

// Permission bits do not answer this (root ignores them, ACLs add to them):
// only creating a file does.
bool canCreateFilesIn(const QString& dir) {
  QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
  return probe.open();
}

}  // namespace

ProgramDir::ProgramDir(QString path, QString readOnlyPath)
    : path_(std::move(path)), readOnlyPath_(std::move(readOnlyPath)) {}

ProgramDir ProgramDir::choose(const QString& executableDir, const QString& userDataDir) {
  if (canCreateFilesIn(executableDir)) return ProgramDir(executableDir);
  QDir().mkpath(userDataDir);
  return ProgramDir(userDataDir, executableDir);
}

ProgramDir ProgramDir::atStart() {
  return choose(QCoreApplication::applicationDirPath(),
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

ProgramDir ProgramDir::ofUser() {
  const QString userDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(userDataDir);
  return ProgramDir(userDataDir);
}

QString ProgramDir::file(const QString& name) const { return QDir(path_).filePath(name); }

QString ProgramDir::fileToRead(const QString& name) const {
  const QString own = file(name);
  if (readOnlyPath_.isEmpty() || QFileInfo(own).exists() || QFileInfo(own).isSymLink()) return own;
  const QString installed = QDir(readOnlyPath_).filePath(name);
  return QFileInfo::exists(installed) ? installed : own;
}

}  // namespace zanpo
