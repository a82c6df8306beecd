#include "io/memo_lines.h"

#include <cstring>

#include "io/gb18030_qt.h"

namespace zanpo {
namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

}  // namespace

MemoLines::MemoLines(QByteArray bytes) : bytes_(std::move(bytes)), utf8_(bytes_.startsWith(kUtf8ByteOrderMark)) {
  starts_ << (utf8_ ? kUtf8ByteOrderMark.size() : 0);
  indexFrom(starts_.first());
}

// A line feed byte is never part of a longer character, in GB18030 as in
// UTF-8, so the lines are found without decoding anything.
void MemoLines::indexFrom(qsizetype from) {
  const char* data = bytes_.constData();
  const qsizetype size = bytes_.size();
  for (qsizetype start = from;;) {
    const void* found = std::memchr(data + start, '\n', std::size_t(size - start));
    const qsizetype end = found ? static_cast<const char*>(found) - data + 1 : size;
    if (end - starts_.last() > longestBytes_) {
      longest_ = starts_.size() - 1;
      longestBytes_ = end - starts_.last();
    }
    if (!found) return;
    starts_ << end;
    start = end;
  }
}

qsizetype MemoLines::lineEnd(qsizetype index) const {
  return index + 1 < starts_.size() ? starts_[index + 1] : bytes_.size();
}

QString MemoLines::line(qsizetype index) const {
  qsizetype end = lineEnd(index);
  if (end > starts_[index] && bytes_[end - 1] == '\n') --end;
  if (end > starts_[index] && bytes_[end - 1] == '\r') --end;
  const QByteArray bytes = QByteArray::fromRawData(bytes_.constData() + starts_[index], end - starts_[index]);
  return utf8_ ? QString::fromUtf8(bytes) : fromGb18030(bytes).value_or(QString());
}

std::optional<QByteArray> MemoLines::encoded(const QString& text) const {
  return utf8_ ? std::optional<QByteArray>(text.toUtf8()) : toGb18030(text);
}

void MemoLines::append(const QByteArray& bytes) {
  // The last line goes on with the first of the new bytes.
  const qsizetype from = bytes_.size();
  bytes_ += bytes;
  indexFrom(from);
}

}  // namespace zanpo
