/*
 * Ties the record file, its backup and a damaged-file slot in the program directory to one cipher
 * key and a RecordFiles writer. Every change goes through RecordFiles::run. Its plan callback
 * fills a local result, which is then matched against the returned RecordChange. update fetches
 * over Http; when the fetch finishes, it emits checking and hands the answer to the writes_ pool.
 * There store checks, merges and writes the answer, and updated is queued back to this object's
 * thread.
 */
#include "io/record_store.h"

#include <QDate>
#include <QFile>
#include <algorithm>

#include "core/records/draws_not_held.h"
#include "io/atomic_file.h"
#include "io/http.h"

namespace zanpo {
namespace {

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

QString fixed(const char* utf8) { return QString::fromUtf8(utf8); }

// An outcome that carries only its result, with counts, fault and problem at their defaults.
UpdateOutcome outcome(UpdateOutcome::Result result) {
  UpdateOutcome ended;
  ended.result = result;
  return ended;
}

}  // namespace

std::string latestDrawDate() {
  // addDays carries over month and year ends, so the bound is always the calendar day after today.
  return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyyMMdd")).toStdString();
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
  // Missing yields empty lines with Problem None, so unreadable() is false; Unreadable carries its
  // problem.
  if (file.outcome != FileRead::Outcome::Read) return {{}, file.problem};
  return {readRecordFile(file.bytes.toStdString(), key_)};
}

void RecordStore::update() {
  if (!isOnline_()) {
    // Emitted synchronously, with no fetch made, so checking never fires in this case.
    emit updated(outcome(UpdateOutcome::Result::Offline));
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kResourcePath)), maxRecordBytes_);
  connect(fetch, &Fetch::finished, this, [this](bool ok, const QByteArray& answer) {
    emit checking();
    // ok and answer are captured by value, so they outlive the signal; store runs on a pool
    // thread.
    writes_.start([this, ok, answer] {
      const UpdateOutcome ended = store(ok, answer);
      QMetaObject::invokeMethod(this, [this, ended] { emit updated(ended); }, Qt::QueuedConnection);
    });
  });
}

UpdateOutcome RecordStore::store(bool fetched, const QByteArray& answer) {
  using Result = UpdateOutcome::Result;
  // The length stops at the first zero byte, so 1308 bytes of text followed by zeros still matches
  // kRefusedLength.
  const qsizetype zero = answer.indexOf('\0');
  const qsizetype textLength = zero < 0 ? answer.size() : zero;
  if (!fetched || textLength == 0 || textLength == kRefusedLength) return outcome(Result::Refused);
  // An error page, a foreign file or good lines followed by anything else
  // would otherwise replace good records; so would a draw from the future,
  // which would then stand as the newest for good.
  const std::string latest = latestDrawDate();
  // The whole answer, zero bytes included, goes through recordCipher, and firstFault checks the
  // result against tomorrow's bound before any file is touched.
  std::string deciphered = recordCipher(std::string(view(answer)), key_);
  UpdateOutcome checked;
  checked.fault = firstFault(deciphered, latest);
  if (!checked.fault.none()) {
    checked.result = Result::NotAHistory;
    return checked;
  }
  const RecordLines answerLines = RecordLines::fromText(std::move(deciphered));

  // Planned over the record file as it stands when the history is this
  // update's alone, read by the same rules as for the grid.
  UpdateOutcome planned;
  const RecordChange change = files_.run([&](const FileRead& current) -> PlannedChange {
    // run may call the plan again when the file changed under it, so each call starts from a fresh
    // Replaced outcome.
    planned = outcome(Result::Replaced);
    // Declining leaves run returning Failed, and the LocalUnreadable reason set here is what store
    // returns.
    if (current.unreadable()) {
      planned.result = Result::LocalUnreadable;
      planned.problem = current.problem;
      return {};
    }
    const RecordLines local = readRecordFile(current.bytes.toStdString(), key_);
    // A missing or empty file has no bytes, so it is never noHistory and goes through the merge
    // instead.
    const bool noHistory =
        !current.bytes.isEmpty() && std::none_of(local.begin(), local.end(), [&](std::string_view line) {
          return isKeptDraw(line, latest);
        });
    QByteArray next = answer;
    if (!noHistory) {
      UpdateMerge merge = mergeFetched(local, answerLines, latest);
      // The answer's bytes stand unless the merge result differs from the fetched lines, which are
      // then enciphered anew.
      if (!merge.isFetched()) next = recordFileBytes(merge.lines, key_);
      planned.added = merge.added;
      planned.keptLocal = merge.keptLocal;
      planned.retold = std::move(merge.retold);
    }
    const std::optional<QByteArray> before =
        current.outcome == FileRead::Outcome::Read ? std::optional(current.bytes) : std::nullopt;
    const BackupFate fate = files_.fateOf(before, next, latest);
    if (noHistory) {
      // Kept where 恢复 finds it when the backup may give way; else beside
      // it, so that an update may still repair the history.
      const bool besideIt = fate != BackupFate::Refreshed;
      // Written under the history's lock before run writes anything; a failure here declines the
      // whole change.
      if (besideIt && !writeFileAtomically(damagedPath(), current.bytes)) {
        planned.result = Result::WriteFailed;
        return {};
      }
      planned.setAsideAs = fixed(besideIt ? kDamagedName : kBackupName);
    }
    return {std::move(next), fate};
  });
  switch (change) {
    case RecordChange::Made:
      // Emitted from the pool thread that wrote the file.
      emit changed();
      return planned;
    case RecordChange::ReadOnly: return outcome(Result::ReadOnly);
    case RecordChange::Busy: return outcome(Result::Busy);
    case RecordChange::Failed:
    case RecordChange::WouldLoseDraws: break;
  }
  // A reason the plan set, such as LocalUnreadable or a failed set-aside, stands; a plan that got
  // as far as Replaced but was not written reports WriteFailed.
  return planned.result == Result::Replaced ? outcome(Result::WriteFailed) : planned;
}

RecordChange RecordStore::change(const LinesPlan& plan) {
  const RecordChange made = files_.writeOver(plan, latestDrawDate());
  // changed fires only when the files were written or already held the bytes.
  if (made == RecordChange::Made) emit changed();
  return made;
}

RecordChange RecordStore::takeFetched(const std::vector<DrawRetold>& chosen, std::size_t& taken) {
  return change([&](const RecordLines& history) { return withFetchedVersions(history, chosen, taken); });
}

HistoryFileSide RecordStore::sideOf(const QString& path) const {
  const FileRead file = readFile(path, maxRecordBytes_);
  HistoryFileSide side;
  side.outcome = file.outcome;
  side.problem = file.problem;
  if (file.outcome == FileRead::Outcome::Read) side.extent = historyExtent(readRecordFile(file.bytes.toStdString(), key_));
  return side;
}

RecordStore::RestoreSides RecordStore::restoreSides() const {
  // Settling first completes or drops a cut-short change, so the two sides read here are the ones
  // restore would trade.
  files_.settle();
  return {sideOf(backupPath()), sideOf(path())};
}

RecordStore::Restore RecordStore::restore() {
  Restore planned{RestoreResult::Failed};
  const RecordChange change = files_.run([&](const FileRead& current) -> PlannedChange {
    const FileRead backup = readFile(backupPath(), maxRecordBytes_);
    if (backup.outcome == FileRead::Outcome::Missing) {
      planned = {RestoreResult::NoBackup};
      return {};
    }
    if (backup.unreadable()) {
      planned = {RestoreResult::Unreadable, backup.problem};
      return {};
    }
    // The history 恢复 steps away from becomes the backup; it must be read
    // whole for that, or it would be lost.
    if (current.unreadable()) {
      planned = {RestoreResult::CurrentUnreadable, current.problem};
      return {};
    }
    planned = {RestoreResult::Restored};
    // With no record file there is nothing to keep: the backup stays too.
    return {backup.bytes, BackupFate::Refreshed};
  });
  switch (change) {
    case RecordChange::Made:
      emit changed();
      return planned;
    case RecordChange::ReadOnly: return {RestoreResult::ReadOnly};
    case RecordChange::Busy: return {RestoreResult::Busy};
    case RecordChange::Failed:
    case RecordChange::WouldLoseDraws: break;
  }
  // As in store, a reason set by the plan stands; a plan that reached Restored but was not written
  // becomes Failed.
  return planned.result == RestoreResult::Restored ? Restore{RestoreResult::Failed} : planned;
}

}  // namespace zanpo
