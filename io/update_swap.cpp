#include "io/update_swap.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "io/atomic_file.h"
#include "io/file_lock.h"
#include "io/read_file.h"

namespace zanpo {
namespace {

// A journal names a few files; anything longer is no journal of ours.
constexpr qint64 kMaxJournalBytes = 64 * 1024;

QString backupOf(const QString& path) { return path + QStringLiteral(".bak"); }

bool exists(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

bool sameFile(const QString& a, const QString& b) {
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// One file of the set as the journal holds it: whether its place held an
// old file tells a restore from a file that was never there.
struct JournalEntry {
  QString download;
  QString place;
  bool replaces = false;
};

struct Journal {
  QString running;
  std::vector<JournalEntry> files;
};

QByteArray journalText(const QString& running, const std::vector<FileReplacement>& set) {
  QJsonArray files;
  for (const FileReplacement& file : set)
    files.append(QJsonObject{{"download", file.newFile}, {"place", file.place}, {"replaces", exists(file.place)}});
  return QJsonDocument(QJsonObject{{"running", running}, {"files", files}}).toJson();
}

std::optional<Journal> readJournal(const QString& path) {
  const FileRead file = readFile(path, kMaxJournalBytes);
  if (file.outcome != FileRead::Outcome::Read) return std::nullopt;
  const QJsonObject root = QJsonDocument::fromJson(file.bytes).object();
  Journal journal{root.value("running").toString(), {}};
  for (const QJsonValue& value : root.value("files").toArray()) {
    const QJsonObject file = value.toObject();
    journal.files.push_back(
        {file.value("download").toString(), file.value("place").toString(), file.value("replaces").toBool()});
    if (journal.files.back().download.isEmpty() || journal.files.back().place.isEmpty()) return std::nullopt;
  }
  if (journal.running.isEmpty() || journal.files.empty()) return std::nullopt;
  return journal;
}

// A download still under its own name was not moved in yet; one that is
// gone was renamed into its place, which then holds the new file.
void complete(const Journal& journal, const QString& current) {
  for (const JournalEntry& file : journal.files) {
    if (!exists(file.download)) continue;
    if (file.replaces && exists(file.place)) replaceFile(file.place, backupOf(file.place));
    replaceFile(file.download, file.place);
  }
  if (exists(journal.running) && !sameFile(journal.running, current))
    replaceFile(journal.running, backupOf(journal.running));
}

void takeBack(const Journal& journal) {
  for (auto file = journal.files.rbegin(); file != journal.files.rend(); ++file) {
    if (exists(file->download))
      QFile::remove(file->download);
    else
      QFile::remove(file->place);
    if (file->replaces && !exists(file->place) && exists(backupOf(file->place)))
      replaceFile(backupOf(file->place), file->place);
  }
  if (!exists(journal.running) && exists(backupOf(journal.running)))
    replaceFile(backupOf(journal.running), journal.running);
}

}  // namespace

UpdateSwap::UpdateSwap(QString journal, QString running, std::vector<FileReplacement> set)
    : journal_(std::move(journal)),
      running_(std::move(running)),
      set_(set),
      swap_(std::move(set)),
      lock_(FileLock::besideFile(journal_)) {}

bool UpdateSwap::apply() {
  lock_.tryLock();
  if (!writeFileAtomically(journal_, journalText(running_, set_))) {
    lock_.unlock();
    return false;
  }
  if (!swap_.apply()) {
    finish();
    return false;
  }
  // Where the directory lets it be; the new program runs either way.
  runningSetAside_ = replaceFile(running_, backupOf(running_));
  return true;
}

void UpdateSwap::finish() {
  QFile::remove(journal_);
  lock_.unlock();
}

void UpdateSwap::undo() {
  swap_.undo();
  if (runningSetAside_) replaceFile(backupOf(running_), running_);
  runningSetAside_ = false;
  finish();
}

void UpdateSwap::repairInterrupted(const QString& journal, const QString& current) {
  if (!exists(journal)) return;
  FileLock lock(FileLock::besideFile(journal));
  if (lock.tryLock() != FileLock::Attempt::Taken) return;
  if (const std::optional<Journal> read = readJournal(journal)) {
    if (sameFile(current, read->files.front().place))
      complete(*read, current);
    else
      takeBack(*read);
  }
  QFile::remove(journal);
}

}  // namespace zanpo
