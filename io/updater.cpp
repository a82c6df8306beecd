#include "io/updater.h"

#include <QFile>
#include <QProcess>

#include "core/version/version_file.h"
#include "io/file_digest.h"
#include "io/file_set_swap.h"
#include "io/http.h"

namespace zanpo {
namespace {

QString nameOf(const UpdateFile& file) { return QString::fromStdString(file.name); }

}  // namespace

Updater::Updater(ProgramDir directory, QString server, QString runningExecutable, Http& http,
                 QByteArray publicKey, QObject* parent)
    : QObject(parent),
      directory_(std::move(directory)),
      server_(std::move(server)),
      runningExecutable_(std::move(runningExecutable)),
      http_(http),
      publicKey_(std::move(publicKey)) {}

void Updater::checkVersion() {
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kVersionPath)), kMaxVersionFileBytes);
  connect(fetch, &Fetch::finished, this, [this, fetch](bool, const QByteArray& answer) {
    if (fetch->exceededCap()) emit versionRefused();
    const VersionFile version = parseVersionFile(std::string_view(answer.constData(), answer.size()));
    const bool newer = isNewerBuild(version.buildDate);
    QStringList notes;
    for (const std::string& note : version.notes) notes << QString::fromStdString(note);
    newBuildDate_ = newer ? QString::fromStdString(version.buildDate) : QString();
    emit versionChecked(newer, newBuildDate_, newer ? notes : QStringList());
  });
}

void Updater::download() {
  verified_ = false;
  deleteDownloads();
  files_.clear();
  QFile::remove(directory_.file(downloadName(QString::fromUtf8(kUpdateProgramName))));
  if (newBuildDate_.isEmpty()) {
    emit downloadFinished(DownloadResult::Refused);
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kManifestPath)), kMaxManifestBytes);
  connect(fetch, &Fetch::finished, this, [this, fetch](bool ok, const QByteArray& answer) {
    const std::optional<UpdateManifest> manifest = ok ? acceptedManifest(answer) : std::nullopt;
    if (!manifest) {
      // A server that answers without a manifest has none signed for this build.
      const bool refused = ok || (fetch->status() >= 400 && fetch->status() < 500);
      finishDownload(refused ? DownloadResult::Refused : DownloadResult::TransferFailed);
      return;
    }
    files_ = manifest->files;
    totalBytes_ = 0;
    for (const UpdateFile& file : files_) {
      QFile::remove(downloadOf(file));
      totalBytes_ += qint64(file.length);
    }
    bytesBefore_ = 0;
    downloadFile(0);
  });
}

std::optional<UpdateManifest> Updater::acceptedManifest(const QByteArray& answer) const {
  std::optional<UpdateManifest> manifest = parseUpdateManifest(std::string_view(answer.constData(), answer.size()));
  if (!manifest ||
      !verifySignature(QByteArray::fromStdString(manifest->signedPart),
                       QByteArray::fromStdString(manifest->signature), publicKey_))
    return std::nullopt;
  // The signature vouches for these words, so an old signed build cannot be
  // offered under a newer date: the signed build must be the one the version
  // file offered, which the check accepted only when later than this one.
  if (manifest->product != kUpdateProduct || manifest->build != newBuildDate_.toStdString()) return std::nullopt;
  for (const UpdateFile& file : manifest->files)
    if (file.length > quint64(kMaxFileBytes)) return std::nullopt;
  return manifest;
}

QString Updater::downloadOf(const UpdateFile& file) const { return directory_.file(downloadName(nameOf(file))); }

void Updater::downloadFile(std::size_t index) {
  const UpdateFile& file = files_[index];
  Download* download =
      http_.download(resourceUrl(server_, resourcePath(nameOf(file))), downloadOf(file), qint64(file.length));
  connect(download, &Download::progress, this,
          [this](qint64 received, qint64) { emit downloadProgress(bytesBefore_ + received, totalBytes_); });
  connect(download, &Download::finished, this, [this, index, download](bool complete) {
    if (complete)
      verifyFile(index);
    else
      finishDownload(download->exceededCap() ? DownloadResult::Refused : DownloadResult::TransferFailed);
  });
}

void Updater::verifyFile(std::size_t index) {
  const UpdateFile& file = files_[index];
  auto* digest = new FileDigest(downloadOf(file), this);
  connect(digest, &FileDigest::finished, this, [this, index](bool ok, qint64 length, const QByteArray& sha256) {
    const UpdateFile& file = files_[index];
    if (!ok || quint64(length) != file.length || sha256 != QByteArray::fromStdString(file.sha256)) {
      finishDownload(DownloadResult::Refused);
      return;
    }
    bytesBefore_ += length;
    if (index + 1 < files_.size())
      downloadFile(index + 1);
    else
      finishDownload(DownloadResult::Verified);
  });
}

void Updater::finishDownload(DownloadResult result) {
  verified_ = result == DownloadResult::Verified;
  if (!verified_) deleteDownloads();
  emit downloadFinished(result);
}

void Updater::deleteDownloads() const {
  for (const UpdateFile& file : files_) QFile::remove(downloadOf(file));
}

bool Updater::swapAtExit() {
  const QString name = QString::fromStdString(updatedExecutableName(newBuildDate_.toStdString()));
  if (!verified_ || name.isEmpty()) {
    // Left by an interrupted or foreign download: never start it.
    deleteDownloads();
    QFile::remove(directory_.file(downloadName(QString::fromUtf8(kUpdateProgramName))));
    return false;
  }
  // The new program has a name of its own; the running one is only set
  // aside, where the directory lets it be.
  const QString runningBackup = runningExecutable_ + QStringLiteral(".bak");
  const bool setAside = QFile::rename(runningExecutable_, runningBackup);
  const auto putBackRunning = [&] {
    if (setAside) QFile::rename(runningBackup, runningExecutable_);
  };
  const QString program = directory_.file(name);
  std::vector<FileReplacement> set{{downloadOf(files_[0]), program}};
  for (std::size_t i = 1; i < files_.size(); ++i)
    set.push_back({downloadOf(files_[i]), directory_.file(nameOf(files_[i]))});
  FileSetSwap swap(std::move(set));
  if (!swap.apply()) {
    deleteDownloads();
    putBackRunning();
    return false;
  }
  QFile::setPermissions(
      program, QFile::permissions(program) | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
  // The program itself, no shell: its path is the whole command line.
  if (QProcess::startDetached(program, {})) {
    QFile::remove(directory_.file(kOldBackupName));
    return true;
  }
  swap.undo();
  putBackRunning();
  return false;
}

}  // namespace zanpo
