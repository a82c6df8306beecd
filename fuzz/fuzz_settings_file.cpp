// Any settings file, then one write of a section, key and value taken from
// the input (pieces split at zero bytes). A write that succeeds reads back
// as written, and every line of the file before it is still there in order,
// except the one line the write replaced; nothing else is added.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/gb18030_qt.h"
#include "io/settings_file.h"

namespace {

QList<QByteArray> linesOf(QByteArray bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QList<QByteArray> lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  return lines;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The new lines are the old ones with at most one line replaced and at most
// two put in (a new section and its key). Comparing the common start and end
// holds with repeated lines too, where matching each old line to the next
// equal new one can take a later copy and miss the rest.
bool changedAtMostOneLine(const QList<QByteArray>& before, const QList<QByteArray>& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype start = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  qsizetype end = 0;
  while (start + end < shorter && before[before.size() - 1 - end] == after[after.size() - 1 - end]) ++end;
  return before.size() - start - end <= 1 && after.size() - start - end <= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_settings_file";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  // In memory: every successful write ends with an fsync.
  static QTemporaryDir dir((QFileInfo::exists("/dev/shm") ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
                           QStringLiteral("/zanpo-fuzz-XXXXXX"));
  const QList<QByteArray> pieces = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
  if (pieces.size() < 4) return 0;
  const QString path = dir.filePath(QStringLiteral("Zanpo.ini"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(pieces[0]);
  }
  const QString section = QString::fromUtf8(pieces[1]);
  const QString key = QString::fromUtf8(pieces[2]);
  const QString value = QString::fromUtf8(pieces[3]).left(1000);
  const zanpo::SettingsFile settings(path);
  const QByteArray before = readAll(path);
  if (!settings.write(section, key, value)) {
    if (readAll(path) != before) std::abort();  // a refused write changes nothing
    return 0;
  }
  // Blanks around a value are not kept: a read trims them.
  if (settings.read(section, key) != zanpo::fromGb18030(zanpo::toGb18030(value)->trimmed())) std::abort();
  if (!changedAtMostOneLine(linesOf(before), linesOf(readAll(path)))) std::abort();
  return 0;
}
