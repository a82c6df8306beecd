// Any settings file, then one write of a section, key and value taken from
// the input (pieces split at zero bytes). A write that succeeds reads back
// as written, and every line of the file before it is still there in order,
// except the one line the write replaced.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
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

// The old lines, less at most one, appear in the new lines in order.
bool keptInOrder(const QList<QByteArray>& before, const QList<QByteArray>& after) {
  qsizetype missing = 0;
  qsizetype j = 0;
  for (const QByteArray& line : before) {
    qsizetype k = j;
    while (k < after.size() && after[k] != line) ++k;
    if (k == after.size()) {
      ++missing;
      continue;
    }
    j = k + 1;
  }
  return missing <= 1;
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
  if (!keptInOrder(linesOf(before), linesOf(readAll(path)))) std::abort();
  return 0;
}
