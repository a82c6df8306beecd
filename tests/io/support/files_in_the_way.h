#pragma once
// What may stand under the name of a file the program reads without being a
// file to read: a FIFO (opened for reading, it waits for a writer for ever),
// a directory, a symbolic link to /dev/zero (which never ends), and a file
// longer than the reader's cap (sparse, so that it costs no disk).
#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

#include "io/read_file.h"

namespace zanpo::test {

struct FileInTheWay {
  const char* name;
  FileRead::Problem problem;  // what a read finds there
  std::function<void(const QString& path, qint64 cap)> make;
};

inline std::vector<FileInTheWay> filesInTheWay() {
  const auto check = [](bool made) {
    if (!made) throw std::runtime_error("cannot make the file in the way");
  };
  return {
      {"a FIFO", FileRead::Problem::NotARegularFile,
       [=](const QString& path, qint64) { check(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0); }},
      {"a directory", FileRead::Problem::NotARegularFile,
       [=](const QString& path, qint64) { check(QDir().mkdir(path)); }},
      {"a symbolic link to /dev/zero", FileRead::Problem::NotARegularFile,
       [=](const QString& path, qint64) { check(QFile::link(QStringLiteral("/dev/zero"), path)); }},
      {"a file over the cap", FileRead::Problem::TooLarge,
       [=](const QString& path, qint64 cap) {
         QFile file(path);
         check(file.open(QIODevice::WriteOnly) && file.resize(cap + 1));
       }},
  };
}

}  // namespace zanpo::test
