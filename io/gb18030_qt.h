#pragma once
// The program's files are GB18030; Qt speaks QString. These bridge the two
// through the core's converter, so both sides agree byte for byte.
#include <QByteArray>
#include <QString>

namespace zanpo {

QByteArray toGb18030(const QString& text);
QString fromGb18030(const QByteArray& bytes);

}  // namespace zanpo
