#pragma once
// A memo too large to edit, held as its file's bytes and the start of each
// line: opening it costs one pass over the bytes, and a line is decoded only
// when it is shown. Its text is never encoded again, so the file keeps every
// byte it had.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zanpo {

class MemoLines {
 public:
  // `bytes` as the file holds them: GB18030, or UTF-8 after a UTF-8
  // byte-order mark.
  explicit MemoLines(QByteArray bytes);

  qsizetype count() const { return starts_.size(); }
  // Without its line end (LF or CR LF).
  QString line(qsizetype index) const;
  // The line with the most bytes, to size a view that shows them all.
  qsizetype longestLine() const { return longest_; }
  qint64 byteCount() const { return bytes_.size(); }

  // `text` (CR LF line ends) in the file's own encoding; nothing when it
  // cannot be converted.
  std::optional<QByteArray> encoded(const QString& text) const;
  // Takes in bytes that were added at the end of the file.
  void append(const QByteArray& bytes);

 private:
  void indexFrom(qsizetype from);
  qsizetype lineEnd(qsizetype index) const;

  QByteArray bytes_;
  bool utf8_;
  QList<qsizetype> starts_;
  qsizetype longest_ = 0;
  qsizetype longestBytes_ = 0;
};

}  // namespace zanpo
