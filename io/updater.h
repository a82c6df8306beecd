#pragma once
// The online update: the version check, the signed download of the new
// executable, and the swap that installs it when the program ends.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/version/update_manifest.h"

#include "io/program_dir.h"
#include "io/signature.h"

namespace zanpo {

class Http;

class Updater : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kVersionPath = "/soft/tmwinup.txt";
  static constexpr const char* kExecutablePath = "/soft/Zanpo.exe";
  // The maker's signed word on what the executable is (core/version/update_manifest.h).
  static constexpr const char* kManifestPath = "/soft/Zanpo.exe.manifest";
  static constexpr const char* kDownloadName = "Zanpo.exe.tmp";
  // The most each answer may hold; a longer one is a failed answer. The
  // executable may not be longer than its manifest says either.
  static constexpr qint64 kMaxVersionFileBytes = 4 * 1024;
  static constexpr qint64 kMaxManifestBytes = 4 * 1024;
  static constexpr qint64 kMaxExecutableBytes = 256 * 1024 * 1024;
  static constexpr const char* kOldBackupName = "Zanpo.exe.bak";
  // What the update page shows when a download did not arrive whole, and
  // when it arrived but is not what the maker signed: either way the file is
  // gone and nothing will be installed.
  static constexpr const char* kDownloadFailed = "下载更新失败！@_@ 请重新下载或检查网络连接！";
  static constexpr const char* kDownloadRefused = "更新文件校验失败，已拒绝安装。@_@";

  enum class DownloadResult {
    Verified,
    // The manifest or the executable did not arrive whole.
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

  // Fetches the manifest, then downloads the new executable to
  // "Zanpo.exe.tmp"; only after a check found a newer build.
  // `downloadFinished` fires once: Verified when the manifest is signed by
  // the maker's key, names this product and the build that the version file
  // offered, and the file has the manifest's length and SHA-256; otherwise
  // the file has been deleted.
  void download();

  // Run as the program ends: when this run downloaded and verified an
  // update, the running executable gets ".bak" appended, the download takes
  // the name of the new build, becomes executable and is started. Any other
  // "Zanpo.exe.tmp" is deleted and nothing is started. True when the new
  // program was started.
  bool swapAtExit();

 signals:
  void versionChecked(bool newer, const QString& buildDate, const QStringList& notes);
  void downloadProgress(qint64 received, qint64 total);
  void downloadFinished(zanpo::Updater::DownloadResult result);

 private:
  std::optional<UpdateManifest> acceptedManifest(const QByteArray& answer) const;
  void downloadExecutable(const UpdateManifest& manifest);
  void verifyDownload(const UpdateManifest& manifest);
  void finishDownload(DownloadResult result);

  ProgramDir directory_;
  QString server_;
  QString runningExecutable_;
  Http& http_;
  QByteArray publicKey_;
  QString newBuildDate_;
  bool verified_ = false;
};

}  // namespace zanpo
