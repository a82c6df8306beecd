#include "io/settings_file.h"

#include <QFileInfo>
#include <QList>
#include <charconv>
#include <optional>

#include "core/site.h"
#include "core/text/gb18030.h"
#include "io/atomic_file.h"
#include "io/file_lock.h"
#include "io/gb18030_qt.h"
#include "io/read_file.h"
#include "io/utf8_view.h"

namespace zanpo {
namespace {

constexpr const char* kTrue = "真";
constexpr const char* kFalse = "假";

// An editor may have put a UTF-8 byte-order mark before the first section;
// it is no part of the first line and goes back in front of the file.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// A settings file is a few KiB; anything far larger is not one of ours.
constexpr qint64 kMaxSettingsBytes = 16 << 20;
// Another copy's write holds the lock for the moment of one key's write.
constexpr int kLockWaitMs = 5000;

// The file as lines without their line ends (LF or CR LF).
struct SettingsLines {
  QList<QByteArray> lines;
  bool byteOrderMark = false;
};

// An absent file has no lines; one that is there but cannot be read gives
// nothing.
std::optional<SettingsLines> readLines(const QString& path) {
  FileRead file = readFile(path, kMaxSettingsBytes);
  if (file.unreadable()) return std::nullopt;
  SettingsLines read;
  read.byteOrderMark = file.bytes.startsWith(kByteOrderMark);
  if (read.byteOrderMark) file.bytes.remove(0, kByteOrderMark.size());
  read.lines = file.bytes.split('\n');
  if (!read.lines.isEmpty() && read.lines.last().isEmpty()) read.lines.removeLast();
  for (QByteArray& line : read.lines)
    if (line.endsWith('\r')) line.chop(1);
  return read;
}

// The "]" that closes a section name, never the trail byte of a double-byte
// character that happens to have its value.
qsizetype closingBracket(const QByteArray& text) {
  const std::string_view bytes(text.constData(), static_cast<std::size_t>(text.size()));
  for (std::size_t pos = 0; pos < bytes.size(); pos += gbCharLength(bytes, pos))
    if (bytes[pos] == ']') return static_cast<qsizetype>(pos);
  return -1;
}

std::optional<QByteArray> sectionName(const QByteArray& line) {
  const QByteArray text = line.trimmed();
  const qsizetype close = closingBracket(text);
  if (!text.startsWith('[') || close < 0) return std::nullopt;
  return text.mid(1, close - 1).trimmed();
}

bool isKeyLine(const QByteArray& line, const QByteArray& key) {
  const qsizetype equals = line.indexOf('=');
  return equals >= 0 && line.left(equals).trimmed() == key;
}

// Where a key stands: its section's header line, the line holding the key,
// and the line after the section's last non-blank line (where a new key goes).
struct KeyPlace {
  qsizetype section = -1;
  qsizetype key = -1;
  qsizetype sectionEnd = -1;
};

KeyPlace findKey(const QList<QByteArray>& lines, const QByteArray& section, const QByteArray& key) {
  KeyPlace place;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const auto name = sectionName(lines[i]);
    if (place.section >= 0 && name) break;  // the next section begins
    if (place.section < 0) {
      if (name == section) {
        place.section = i;
        place.sectionEnd = i + 1;
      }
      continue;
    }
    if (!lines[i].trimmed().isEmpty()) place.sectionEnd = i + 1;
    if (place.key < 0 && isKeyLine(lines[i], key)) place.key = i;
  }
  return place;
}

// Cuts to what fits the read buffer, never inside a double-byte character.
QByteArray fitValueBuffer(const QByteArray& value) {
  const std::string_view bytes(value.constData(), value.size());
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t next = end + gbCharLength(bytes, end);
    if (next > SettingsFile::kValueBufferBytes - 1) break;
    end = next;
  }
  return value.left(static_cast<qsizetype>(end));
}

bool holdsLineBreak(const QByteArray& text) { return text.contains('\n') || text.contains('\r'); }

// A name is written only when a read finds it again: without blanks around
// it, a section name without "]", a key without "=" that does not look like
// a section header (which would cut its section in two).
bool isFindableName(const QByteArray& name, bool isSection) {
  if (name.isEmpty() || name.trimmed() != name || holdsLineBreak(name)) return false;
  return isSection ? closingBracket(name) < 0 : !name.contains('=') && !name.startsWith('[');
}

}  // namespace

SettingsFile::SettingsFile(QString path)
    : dir_(QFileInfo(path).path()), name_(QFileInfo(path).fileName()), path_(std::move(path)) {}

SettingsFile::SettingsFile(const ProgramDir& dir) : dir_(dir), name_(kFileName), path_(dir.file(kFileName)) {}

// The installed copy is read only until the first write has made our own.
QString SettingsFile::readPath() const { return dir_.fileToRead(name_); }

bool SettingsFile::exists() const { return QFileInfo::exists(readPath()); }

QString SettingsFile::read(const QString& section, const QString& key) const {
  const auto file = readLines(readPath());
  const auto sectionBytes = toGb18030(section);
  const auto keyBytes = toGb18030(key);
  if (!file || !sectionBytes || !keyBytes) return {};
  const KeyPlace place = findKey(file->lines, *sectionBytes, *keyBytes);
  if (place.key < 0) return {};
  const QByteArray& line = file->lines[place.key];
  return fromGb18030(fitValueBuffer(line.mid(line.indexOf('=') + 1).trimmed())).value_or(QString());
}

bool SettingsFile::readBool(const QString& section, const QString& key) const {
  return read(section, key) == QString::fromUtf8(kTrue);
}

int SettingsFile::readNumber(const QString& section, const QString& key) const {
  const std::string text = read(section, key).toStdString();
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

bool SettingsFile::write(const QString& section, const QString& key, const QString& value) const {
  const auto sectionBytes = toGb18030(section);
  const auto keyBytes = toGb18030(key);
  const auto valueBytes = toGb18030(value);
  if (!sectionBytes || !keyBytes || !valueBytes || !isFindableName(*sectionBytes, true) ||
      !isFindableName(*keyBytes, false) || holdsLineBreak(*valueBytes))
    return false;
  // Read and written under the lock, so that a key that another copy of
  // the program writes meanwhile is not lost with the file it read.
  const FileLockHolder lock(FileLock::besideFile(path_), QDeadlineTimer(kLockWaitMs));
  if (!lock.locked()) return false;
  // Rewriting a file we could not read would keep only this one key.
  std::optional<SettingsLines> file = readLines(readPath());
  if (!file) return false;
  QList<QByteArray>& lines = file->lines;
  const QByteArray line = *keyBytes + '=' + *valueBytes;
  const KeyPlace place = findKey(lines, *sectionBytes, *keyBytes);
  if (place.key >= 0) {
    lines[place.key] = line;
  } else if (place.section >= 0) {
    lines.insert(place.sectionEnd, line);
  } else {
    lines << '[' + *sectionBytes + ']' << line;
  }
  return writeFileAtomically(path_, (file->byteOrderMark ? kByteOrderMark : QByteArray()) + lines.join("\r\n") +
                                        "\r\n");
}

bool SettingsFile::writeBool(const QString& section, const QString& key, bool value) const {
  return write(section, key, QString::fromUtf8(value ? kTrue : kFalse));
}

bool SettingsFile::writeNumber(const QString& section, const QString& key, int value) const {
  return write(section, key, QString::number(value));
}

QString SettingsFile::read(const settings::Key& key) const {
  return read(QString::fromUtf8(key.section), QString::fromUtf8(key.name));
}

bool SettingsFile::readBool(const settings::Key& key) const {
  return readBool(QString::fromUtf8(key.section), QString::fromUtf8(key.name));
}

int SettingsFile::readNumber(const settings::Key& key) const {
  return readNumber(QString::fromUtf8(key.section), QString::fromUtf8(key.name));
}

bool SettingsFile::write(const settings::Key& key, const QString& value) const {
  return write(QString::fromUtf8(key.section), QString::fromUtf8(key.name), value);
}

bool SettingsFile::writeBool(const settings::Key& key, bool value) const {
  return writeBool(QString::fromUtf8(key.section), QString::fromUtf8(key.name), value);
}

bool SettingsFile::writeNumber(const settings::Key& key, int value) const {
  return writeNumber(QString::fromUtf8(key.section), QString::fromUtf8(key.name), value);
}

bool SettingsFile::restoreDefaults() const {
  bool allWritten = true;
  for (const settings::Key* key : settings::kRestoredDefaults)
    allWritten &= write(*key, QString::fromUtf8(key->byDefault));
  return allWritten;
}

QString SettingsFile::server() const {
  QString server = read(settings::kServer);
  if (server.isEmpty())
    server = toQString(site::kDefaultServer);
  while (server.endsWith(QLatin1Char('/'))) server.chop(1);
  return server;
}

QString SettingsFile::recordPassPhrase() const { return read(settings::kRecordPassPhrase); }

}  // namespace zanpo
