#pragma once
// The program's files are GB18030; Qt speaks QString. These bridge the two
// through the core's converter, so both sides agree byte for byte.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zanpo {

// Nothing when the conversion failed: callers report it instead of taking an
// empty text for the content.
std::optional<QByteArray> toGb18030(const QString& text);
std::optional<QString> fromGb18030(const QByteArray& bytes);

}  // namespace zanpo
