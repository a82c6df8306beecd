#include "io/record_store.h"

#include <QDate>
#include <QFile>
#include <algorithm>

#include "io/atomic_file.h"
#include "io/http.h"

namespace zanpo {
namespace {

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

QString fixed(const char* utf8) { return QString::fromUtf8(utf8); }

UpdateOutcome outcome(UpdateOutcome::Result result) {
  UpdateOutcome ended;
  ended.result = result;
  return ended;
}

QString unreadableReason(FileRead::Problem problem) {
  using Problem = FileRead::Problem;
  return fixed(problem == Problem::NotARegularFile ? record_messages::kNotARegularFile
               : problem == Problem::TooLarge      ? record_messages::kTooLarge
                                                   : record_messages::kReadFailed);
}

}  // namespace

std::string latestDrawDate() {
  return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd")).toStdString();
}

QString unreadableMessage(FileRead::Problem problem) {
  return fixed(record_messages::kUnreadable).arg(unreadableReason(problem));
}

QString backupUnreadableMessage(FileRead::Problem problem) {
  return fixed(record_messages::kBackupUnreadable).arg(unreadableReason(problem));
}

RecordStore::RecordStore(ProgramDir directory, QString server, QString passPhrase, Http& http,
                         std::function<bool()> isOnline, QObject* parent)
    : QObject(parent),
      directory_(std::move(directory)),
      server_(std::move(server)),
      key_(recordKey(passPhrase.toStdString())),
      files_(path(), backupPath(), key_),
      http_(http),
      isOnline_(std::move(isOnline)) {}

QString RecordStore::path() const { return directory_.file(kFileName); }

QString RecordStore::backupPath() const { return directory_.file(kBackupName); }

QString RecordStore::damagedPath() const { return directory_.file(kDamagedName); }

bool RecordStore::exists() const { return QFile::exists(path()); }

RecordRead RecordStore::read() const {
  const FileRead file = readFile(path(), maxRecordBytes_);
  if (file.outcome != FileRead::Outcome::Read) return {{}, file.problem};
  return {readRecordFile(file.bytes.toStdString(), key_)};
}

void RecordStore::update() {
  if (!isOnline_()) {
    emit updated(outcome(UpdateOutcome::Result::Offline));
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kResourcePath)), maxRecordBytes_);
  connect(fetch, &Fetch::finished, this, [this](bool ok, const QByteArray& answer) {
    emit checking();
    emit updated(store(ok, answer));
  });
}

UpdateOutcome RecordStore::store(bool fetched, const QByteArray& answer) const {
  using Result = UpdateOutcome::Result;
  const qsizetype zero = answer.indexOf('\0');
  const qsizetype textLength = zero < 0 ? answer.size() : zero;
  if (!fetched || textLength == 0 || textLength == kRefusedLength) return outcome(Result::Refused);
  // An error page, a foreign file or good lines followed by anything else
  // would otherwise replace good records; so would a draw from the future,
  // which would then stand as the newest for good. The deciphered copy
  // becomes the lines compared, not copied once more.
  const std::string latest = latestDrawDate();
  std::string deciphered = recordCipher(std::string(view(answer)), key_);
  UpdateOutcome checked;
  checked.fault = firstFault(deciphered, latest);
  if (!checked.fault.none()) {
    checked.result = Result::NotAHistory;
    return checked;
  }

  // What the answer replaces, read by the same rules as for the grid.
  files_.settle();
  const FileRead current = readFile(path(), maxRecordBytes_);
  if (current.unreadable()) {
    checked.result = Result::LocalUnreadable;
    checked.problem = current.problem;
    return checked;
  }
  const RecordLines local = readRecordFile(current.bytes.toStdString(), key_);
  const bool noHistory =
      !current.bytes.isEmpty() && std::none_of(local.begin(), local.end(), [&](std::string_view line) {
        return isKeptDraw(line, latest);
      });
  if (!noHistory) {
    checked.notHeld = drawsNotHeld(local, RecordLines::fromText(std::move(deciphered)), latest);
    if (!checked.notHeld.empty()) {
      checked.result = Result::LosesDraws;
      return checked;
    }
  }

  const std::optional<QByteArray> before =
      current.outcome == FileRead::Outcome::Read ? std::optional(current.bytes) : std::nullopt;
  const BackupFate fate = files_.fateOf(before, answer, latest);
  if (noHistory) {
    // Kept where 恢复 finds it when the backup may give way; else beside it,
    // so that an update may still repair the history.
    const bool besideIt = fate != BackupFate::Refreshed;
    if (besideIt && !writeFileAtomically(damagedPath(), current.bytes)) return outcome(Result::WriteFailed);
    checked.setAsideAs = fixed(besideIt ? kDamagedName : kBackupName);
  }
  checked.result = files_.change(before, answer, fate) ? Result::Replaced : Result::WriteFailed;
  if (checked.result == Result::WriteFailed) checked.setAsideAs.clear();
  return checked;
}

RecordChange RecordStore::write(const RecordLines& lines) const { return files_.writeLines(lines, latestDrawDate()); }

HistoryFileSide RecordStore::sideOf(const QString& path) const {
  const FileRead file = readFile(path, maxRecordBytes_);
  HistoryFileSide side;
  side.outcome = file.outcome;
  side.problem = file.problem;
  if (file.outcome == FileRead::Outcome::Read) side.extent = historyExtent(readRecordFile(file.bytes.toStdString(), key_));
  return side;
}

RecordStore::RestoreSides RecordStore::restoreSides() const {
  files_.settle();
  return {sideOf(backupPath()), sideOf(path())};
}

RecordStore::Restore RecordStore::restore() const {
  files_.settle();
  const FileRead backup = readFile(backupPath(), maxRecordBytes_);
  if (backup.outcome == FileRead::Outcome::Missing) return {RestoreResult::NoBackup};
  if (backup.unreadable()) return {RestoreResult::Unreadable, backup.problem};
  // The history 恢复 steps away from becomes the backup; it must be read
  // whole for that, or it would be lost.
  const FileRead current = readFile(path(), maxRecordBytes_);
  if (current.unreadable()) return {RestoreResult::CurrentUnreadable, current.problem};
  // With no record file there is nothing to keep: the backup stays too.
  const std::optional<QByteArray> before =
      current.outcome == FileRead::Outcome::Read ? std::optional(current.bytes) : std::nullopt;
  if (!files_.change(before, backup.bytes, BackupFate::Refreshed)) return {RestoreResult::Failed};
  return {RestoreResult::Restored};
}

}  // namespace zanpo
