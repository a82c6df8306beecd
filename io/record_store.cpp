#include "io/record_store.h"

#include <QFile>
#include <array>
#include <optional>

#include "io/atomic_file.h"
#include "io/http.h"
#include "io/record_file_writer.h"

namespace zanpo {
namespace {

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// The whole file deciphered. It is read a piece at a time into a small
// buffer and deciphered there while in cache, then appended to the text,
// which is thus written once and never filled with zeros first; the text is
// the buffer the lines keep, so reading never holds a history twice.
std::optional<RecordBytes> readDeciphered(const QString& path, std::string_view key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
  RecordBytes text;
  text.reserve(RecordLines::roomFor(static_cast<std::size_t>(file.size())));
  RecordCipher cipher(key);
  std::array<char, 64 * 1024> piece;
  qint64 got = 0;
  while ((got = file.read(piece.data(), qint64(piece.size()))) > 0) {
    cipher.apply(piece.data(), static_cast<std::size_t>(got));
    text.append(piece.data(), static_cast<std::size_t>(got));
  }
  if (got < 0) return std::nullopt;
  return text;
}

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

RecordLines RecordStore::read() const {
  auto text = readDeciphered(path(), key_);
  return text ? RecordLines::fromText(std::move(*text)) : RecordLines();
}

void RecordStore::update() {
  if (!isOnline_()) {
    emit updated(UpdateResult::Offline);
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kResourcePath)), maxAnswerBytes_);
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
  if (!isRecordText(deciphered) || endsBefore(RecordLines::fromText(std::move(deciphered)), read()))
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
