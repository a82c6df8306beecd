#include "io/memo_file.h"

#include <QFile>

#include "io/atomic_file.h"
#include "io/gb18030_qt.h"

namespace zanpo {

MemoFile::MemoFile(ProgramDir directory) : directory_(std::move(directory)) {}

QString MemoFile::path() const { return directory_.file(kFileName); }

QString MemoFile::backupPath(const LocalDateTime& moment) const {
  const QString name = QStringLiteral("备忘录(") + QString::fromStdString(dateTimeText(moment)) +
                       QStringLiteral("--备份).txt");
  return directory_.file(name);
}

QString MemoFile::load() const {
  QFile file(path());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return fromGb18030(file.readAll());
}

bool MemoFile::save(const QString& text, bool backup, const LocalDateTime& now) const {
  if (backup) {
    // A copy rather than a rename: the memo file must stay in place until
    // the new text has replaced it whole.
    const QString backupFile = backupPath(now);
    QFile current(path());
    if (!QFile::exists(backupFile) && current.open(QIODevice::ReadOnly))
      writeFileAtomically(backupFile, current.readAll());
  }
  return writeFileAtomically(path(), toGb18030(text));
}

}  // namespace zanpo
