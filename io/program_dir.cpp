#include "io/program_dir.h"

#include <QCoreApplication>
#include <QDir>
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

ProgramDir::ProgramDir(QString path) : path_(std::move(path)) {}

ProgramDir ProgramDir::choose(const QString& executableDir, const QString& userDataDir) {
  if (canCreateFilesIn(executableDir)) return ProgramDir(executableDir);
  QDir().mkpath(userDataDir);
  return ProgramDir(userDataDir);
}

ProgramDir ProgramDir::atStart() {
  return choose(QCoreApplication::applicationDirPath(),
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString ProgramDir::file(const QString& name) const { return QDir(path_).filePath(name); }

}  // namespace zanpo
