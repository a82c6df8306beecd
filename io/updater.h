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
  // What a file of the new build is downloaded as, in the program
  // directory: "Zanpo.exe.tmp".
  static QString downloadName(const QString& name) { return name + QStringLiteral(".tmp"); }
  // The most each answer may hold; a longer one is a failed answer. No file
  // may be longer than its manifest says either. A version file is a date
  // and the notes of a build, which may run to a few pages.
  static constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
  static constexpr const char* kMaxVersionFileText = "64 KiB";
  static constexpr qint64 kMaxManifestBytes = 4 * 1024;
  static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
  static constexpr const char* kOldBackupName = "Zanpo.exe.bak";
  // What the update page shows when a download did not arrive whole, and
  // when it arrived but is not what the maker signed: either way the files
  // are gone and nothing will be installed.
  static constexpr const char* kDownloadFailed = "下载更新失败！@_@ 请重新下载或检查网络连接！";
  static constexpr const char* kDownloadRefused = "更新文件校验失败，已拒绝安装。@_@";

  enum class DownloadResult {
    Verified,
    // The manifest or a file did not arrive whole.
    TransferFailed,
    // What arrived is not what the maker signed for the offered build (or
    // the server has no manifest for it).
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
  // program under its name and ".tmp", one after the other; only after a
  // check found a newer build. `downloadFinished` fires once: Verified when
  // the manifest is signed by the maker's key, names this product and the
  // build that the version file offered, and every file has the manifest's
  // length and SHA-256; otherwise every downloaded file has been deleted.
  void download();

  // Run as the program ends, when this run downloaded and verified an
  // update: the files it replaces get ".bak" appended (the running
  // executable too), the new program takes the name of the new build, the
  // other files their own names, and the new program is started. The files
  // are replaced together or not at all: when a step fails, or the new
  // program cannot be started, the old files are put back and the new ones
  // deleted. Any other "Zanpo.exe.tmp" is deleted and nothing is started.
  // True when the new program was started.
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
  QString downloadOf(const UpdateFile& file) const;
  void downloadFile(std::size_t index);
  void verifyFile(std::size_t index);
  void finishDownload(DownloadResult result);
  void deleteDownloads() const;

  ProgramDir directory_;
  QString server_;
  QString runningExecutable_;
  Http& http_;
  QByteArray publicKey_;
  QString newBuildDate_;
  std::vector<UpdateFile> files_;
  qint64 totalBytes_ = 0;
  qint64 bytesBefore_ = 0;
  bool verified_ = false;
};

}  // namespace zanpo
