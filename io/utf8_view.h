#pragma once
// The core hands out UTF-8 texts as string views; Qt wants QStrings.
#include <QString>
#include <string_view>

namespace zanpo {

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace zanpo
