#pragma once
// Replacing the draw-record file, by one rule for every change: when no
// backup exists, the file as it was becomes the backup first, so that 恢复
// goes back to the history before the first change since the last restore;
// then the new file is written whole and renamed into place.
#include <QByteArray>
#include <QString>
#include <string_view>

#include "core/records/record_file.h"

namespace zanpo {

// Far above any real history (a few hundred KiB); a longer record file is
// unreadable, and so never copied to the backup.
inline constexpr qint64 kMaxRecordFileBytes = 64 * 1024 * 1024;

// False when the backup or the file could not be written, or the file to
// back up could not be read; the files are then as they were.
bool replaceRecordFile(const QString& path, const QString& backupPath, const QByteArray& bytes);

// The lines, each ended by CR LF, enciphered with the raw key (see
// recordKey), through replaceRecordFile.
bool writeRecordLines(const QString& path, const QString& backupPath, const RecordLines& lines, std::string_view key);

}  // namespace zanpo
