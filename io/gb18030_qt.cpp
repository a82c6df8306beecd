#include "io/gb18030_qt.h"

#include "core/text/gb18030.h"

namespace zanpo {

std::optional<QByteArray> toGb18030(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const auto gb = utf8ToGb18030(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!gb) return std::nullopt;
  return QByteArray(gb->data(), static_cast<qsizetype>(gb->size()));
}

std::optional<QString> fromGb18030(const QByteArray& bytes) {
  const auto utf8 = gb18030ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!utf8) return std::nullopt;
  return QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size()));
}

}  // namespace zanpo
