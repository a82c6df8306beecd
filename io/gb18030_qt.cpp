#include "io/gb18030_qt.h"

#include "core/text/gb18030.h"

namespace zanpo {

QByteArray toGb18030(const QString& text) {
  return QByteArray::fromStdString(utf8ToGb18030(text.toStdString()));
}

QString fromGb18030(const QByteArray& bytes) {
  return QString::fromStdString(gb18030ToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

}  // namespace zanpo
