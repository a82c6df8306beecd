#pragma once
// The online update: the version check, the signed download of the new
// build's files, and the swap that installs them together when the program
// ends.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/version/update_manifest.h"

#include "io/program_dir.h"
#include "io/signature.h"

namespace zanpo {

class Http;

class Updater : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kVersionPath = "/soft/tmwinup.txt";
  // The maker's signed word on which files make up the new build
  // (core/version/update_manifest.h).
  static constexpr const char* kManifestPath = "/soft/Zanpo.exe.manifest";
  // Where a file of the new build is on the server: "/soft/Zanpo.exe".
  static QString resourcePath(const QString& name) { return QStringLiteral("/soft/") + name; }
  // The name that earlier builds downloaded the program to, shared by every
  // copy of the program in the directory: deleted wherever found. A
  // download now goes to a name of its own (downloadPattern).
  static QString sharedDownloadName(const QString& name) { return name + QStringLiteral(".tmp"); }
  // The pattern of a download's own name, its XXXXXX made unique when the
  // download starts: "Zanpo.exe.XXXXXX.tmp".
  static QString downloadPattern(const QString& name) { return name + QStringLiteral(".XXXXXX.tmp"); }
  // The most each answer may hold; a longer one is a failed answer. No file
  // may be longer than its manifest says either. A version file is a date
  // and the notes of a build, which may run to a few pages.
  static constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
  static constexpr const char* kMaxVersionFileText = "64 KiB";
  static constexpr qint64 kMaxManifestBytes = 4 * 1024;
  static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
  static constexpr const char* kOldBackupName = "Zanpo.exe.bak";
  enum class DownloadResult {
    Verified,
    // The manifest or a file did not arrive whole, or the server answered
    // it with an error status (404, 500...).
    TransferFailed,
    // What arrived is not what the maker signed for the offered build.
    Refused,
  };
  Q_ENUM(DownloadResult)

  // `runningExecutable` is the file that the swap renames to ".bak".
  Updater(ProgramDir directory, QString server, QString runningExecutable, Http& http,
          QByteArray publicKey = builtInUpdatePublicKey(), QObject* parent = nullptr);

  // Fetches the version file; `versionChecked` fires once. `newer` is false
  // for a failed fetch, an answer without an eight-digit build date, or a
  // build not later than this one.
  void checkVersion();
  // The build date of the newer version found by the last check; empty when
  // none was found.
  const QString& newBuildDate() const { return newBuildDate_; }

  // Fetches the manifest, then downloads each file it names beside the
  // program under a name of its own (downloadPattern), one after the other;
  // only after a check found a newer build. `downloadFinished` fires once:
  // Verified when the manifest is signed by the maker's key, names this
  // product and the build that the version file offered, and every file has
  // the manifest's length and SHA-256; otherwise every downloaded file has
  // been deleted.
  void download();

  bool hasVerifiedDownload() const { return verified_; }
  // Whether this run's verified download can still be installed: each file
  // is still what the manifest says, and nothing but a file holds any name
  // it goes to. When not, the files are deleted and nothing will be
  // installed.
  bool downloadStillInstallable();

  // Run as the program ends, when this run downloaded and verified an
  // update and it is still installable: the files it replaces get ".bak"
  // appended, the new program takes the name of the new build, the other
  // files their own names; then the running executable gets ".bak"
  // appended, where the directory lets it, and the new program is started.
  // The files are replaced together or not at all: when a step fails, or
  // the new program cannot be started, the old files are put back and the
  // new ones deleted. A shared "Zanpo.exe.tmp" is deleted and nothing is
  // started. True when the new program was started.
  bool swapAtExit();

 signals:
  void versionChecked(bool newer, const QString& buildDate, const QStringList& notes);
  // Just before versionChecked(false): the answer was longer than any
  // version file can be, so whatever it offered is not looked at.
  void versionRefused();
  // Bytes of all the files together.
  void downloadProgress(qint64 received, qint64 total);
  void downloadFinished(zanpo::Updater::DownloadResult result);

 private:
  std::optional<UpdateManifest> acceptedManifest(const QByteArray& answer) const;
  void downloadFile(std::size_t index);
  void verifyFile(std::size_t index);
  void finishDownload(DownloadResult result);
  void deleteDownloads();
  // Where the file of the manifest at `index` is installed.
  QString placeOf(std::size_t index) const;

  ProgramDir directory_;
  QString server_;
  QString runningExecutable_;
  Http& http_;
  QByteArray publicKey_;
  QString newBuildDate_;
  std::vector<UpdateFile> files_;
  // Where each of files_ is downloaded to.
  std::vector<QString> downloads_;
  qint64 totalBytes_ = 0;
  qint64 bytesBefore_ = 0;
  bool verified_ = false;
};

}  // namespace zanpo
