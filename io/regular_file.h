#pragma once
// A file opened for reading only if it is a regular file, without waiting (a
// FIFO would block, a device may never end): one small interface, one
// implementation file per system (regular_file_posix.cpp).
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zanpo {

class RegularFile {
 public:
  enum class Opened { Yes, Missing, NotRegular, Failed };

  // Opens at once.
  explicit RegularFile(const QString& path);
  // A path as the system names it: its bytes, whatever their encoding.
  explicit RegularFile(const QByteArray& nativePath);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  Opened opened() const { return opened_; }
  // The size when it was opened.
  qint64 size() const { return size_; }
  // Up to `most` bytes into `into`: how many, 0 at the end, -1 on an error.
  qint64 read(char* into, qint64 most);

 private:
  int handle_ = -1;
  Opened opened_ = Opened::Failed;
  qint64 size_ = 0;
};

}  // namespace zanpo
