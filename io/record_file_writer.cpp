#include "io/record_file_writer.h"

#include <QFile>

#include "io/atomic_file.h"
#include "io/read_file.h"

namespace zanpo {

bool replaceRecordFile(const QString& path, const QString& backupPath, const QByteArray& bytes) {
  bool madeBackup = false;
  if (!QFile::exists(backupPath) && QFile::exists(path)) {
    const FileRead current = readFile(path, kMaxRecordFileBytes);
    if (current.outcome != FileRead::Outcome::Read) return false;
    if (!writeFileAtomically(backupPath, current.bytes)) return false;
    madeBackup = true;
  }
  if (!writeFileAtomically(path, bytes)) {
    if (madeBackup) QFile::remove(backupPath);  // leave the files as they were
    return false;
  }
  return true;
}

bool writeRecordLines(const QString& path, const QString& backupPath, const RecordLines& lines, std::string_view key) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  const std::string enciphered = recordCipher(std::move(text), key);
  return replaceRecordFile(path, backupPath, QByteArray(enciphered.data(), qsizetype(enciphered.size())));
}

}  // namespace zanpo
