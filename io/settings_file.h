#pragma once
// The settings file "Zanpo.ini": our own INI reader and writer, read and
// written key by key with nothing cached. Text is GB18030 with CR LF line
// ends; sections, keys and lines the program does not know are kept.
#include <QString>

#include "io/program_dir.h"
#include "io/settings_keys.h"

namespace zanpo {

class SettingsFile {
 public:
  static constexpr const char* kFileName = "Zanpo.ini";
  // Values are read into a buffer of this many bytes, its last one the
  // terminating zero: longer values are cut.
  static constexpr int kValueBufferBytes = 10240;

  explicit SettingsFile(QString path);
  // The settings file of the program directory, read from the read-only
  // executable's directory until it has a copy of its own.
  explicit SettingsFile(const ProgramDir& dir);

  // Whether there is a file to read: its absence makes a first start.
  bool exists() const;

  // The value with surrounding blanks removed; empty when the file, the
  // section or the key is missing.
  QString read(const QString& section, const QString& key) const;
  // True exactly when the value is "真".
  bool readBool(const QString& section, const QString& key) const;
  // The leading decimal integer of the value; 0 when absent or not a number.
  int readNumber(const QString& section, const QString& key) const;
  // The same for a key of the program's table.
  QString read(const settings::Key& key) const;
  bool readBool(const settings::Key& key) const;
  int readNumber(const settings::Key& key) const;

  // Each write replaces the value in place, or adds the key at the end of its
  // section, or the section at the end of the file (creating the file), and
  // reaches the disk whole or not at all. The file is read and written under
  // the lock "Zanpo.ini.lock", so that writers in other copies of the
  // program change only their own keys. False when it could not be written
  // (nor the lock had within a few seconds), when a name or value holds a
  // line break (it would split the line), or when a name could not be found
  // again (empty, blanks around it, "]" in a section name, "=" in a key or a
  // key that starts like a section header).
  bool write(const QString& section, const QString& key, const QString& value) const;
  bool writeBool(const QString& section, const QString& key, bool value) const;
  bool writeNumber(const QString& section, const QString& key, int value) const;
  bool write(const settings::Key& key, const QString& value) const;
  bool writeBool(const settings::Key& key, bool value) const;
  bool writeNumber(const settings::Key& key, int value) const;

  // Writes the defaults of settings::kRestoredDefaults in their order. False
  // when any write fails.
  bool restoreDefaults() const;

  // The maker's server: "软件设置参数"/"服务器", or the build's default when
  // absent or empty. Never ends with "/".
  QString server() const;
  // The pass phrase of the record file as UTF-8 text: "开奖记录参数"/"记录密钥", or
  // empty for the format's own (the record API's default).
  QString recordPassPhrase() const;

 private:
  QString readPath() const;

  ProgramDir dir_;
  QString name_;
  QString path_;
};

}  // namespace zanpo
