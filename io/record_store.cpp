#include "io/record_store.h"

#include <QFile>

#include "io/atomic_file.h"
#include "io/http.h"
#include "io/record_file_writer.h"

namespace zanpo {
namespace {

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

}  // namespace

RecordStore::RecordStore(ProgramDir directory, QString server, QString passPhrase, Http& http,
                         std::function<bool()> isOnline, QObject* parent)
    : QObject(parent),
      directory_(std::move(directory)),
      server_(std::move(server)),
      key_(recordKey(passPhrase.toStdString())),
      http_(http),
      isOnline_(std::move(isOnline)) {}

QString RecordStore::path() const { return directory_.file(kFileName); }

QString RecordStore::backupPath() const { return directory_.file(kBackupName); }

bool RecordStore::exists() const { return QFile::exists(path()); }

RecordRead RecordStore::read() const {
  const FileRead file = readFile(path(), maxRecordBytes_);
  if (file.outcome != FileRead::Outcome::Read) return {{}, file.problem};
  return {readRecordFile(file.bytes.toStdString(), key_)};
}

void RecordStore::update() {
  if (!isOnline_()) {
    emit updated(UpdateResult::Offline);
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kResourcePath)), maxRecordBytes_);
  connect(fetch, &Fetch::finished, this, [this](bool, const QByteArray& answer) {
    emit checking();
    emit updated(store(answer));
  });
}

RecordStore::UpdateResult RecordStore::store(const QByteArray& answer) const {
  const qsizetype zero = answer.indexOf('\0');
  const qsizetype textLength = zero < 0 ? answer.size() : zero;
  if (textLength == 0 || textLength == kRefusedLength) return UpdateResult::Refused;
  // An error page, a foreign file or good lines followed by anything else
  // would otherwise replace good records; so would a history cut short.
  // The deciphered copy becomes the lines compared, not copied once more.
  std::string deciphered = recordCipher(std::string(view(answer)), key_);
  if (!isRecordText(deciphered) || endsBefore(RecordLines::fromText(std::move(deciphered)), read().lines))
    return UpdateResult::Refused;

  if (!replaceRecordFile(path(), backupPath(), answer)) return UpdateResult::WriteFailed;
  return UpdateResult::Replaced;
}

bool RecordStore::write(const RecordLines& lines) const {
  return writeRecordLines(path(), backupPath(), lines, key_);
}

RecordStore::RestoreResult RecordStore::restore() const {
  if (!QFile::exists(backupPath())) return RestoreResult::NoBackup;
  return replaceFile(backupPath(), path()) ? RestoreResult::Restored : RestoreResult::Failed;
}

}  // namespace zanpo
