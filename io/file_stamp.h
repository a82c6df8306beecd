#pragma once
// What tells that a file changed without reading it: a file written whole
// and renamed into place is another file (device and inode), one written in
// place has another length or time of change.
#include <QString>
#include <QtGlobal>

namespace zanpo {

struct FileStamp {
  bool exists = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = 0;
  qint64 modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, a link followed; a stamp without `exists`
// when there is none.
FileStamp stampOf(const QString& path);

}  // namespace zanpo
