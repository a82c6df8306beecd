#include "io/updater.h"

#include <QFile>
#include <QProcess>

#include "core/version/version_file.h"
#include "io/atomic_file.h"
#include "io/file_digest.h"
#include "io/http.h"

namespace zanpo {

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
  connect(fetch, &Fetch::finished, this, [this](bool, const QByteArray& answer) {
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
  QFile::remove(directory_.file(kDownloadName));
  if (newBuildDate_.isEmpty()) {
    emit downloadFinished(DownloadResult::Refused);
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kManifestPath)), kMaxManifestBytes);
  connect(fetch, &Fetch::finished, this, [this, fetch](bool ok, const QByteArray& answer) {
    if (const std::optional<UpdateManifest> manifest = ok ? acceptedManifest(answer) : std::nullopt)
      downloadExecutable(*manifest);
    // A server that answers without a manifest has none signed for this build.
    else if (ok || (fetch->status() >= 400 && fetch->status() < 500))
      finishDownload(DownloadResult::Refused);
    else
      finishDownload(DownloadResult::TransferFailed);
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
  if (manifest->product != kUpdateProduct || manifest->build != newBuildDate_.toStdString() ||
      manifest->length > quint64(kMaxExecutableBytes))
    return std::nullopt;
  return manifest;
}

void Updater::downloadExecutable(const UpdateManifest& manifest) {
  Download* download = http_.download(resourceUrl(server_, QString::fromUtf8(kExecutablePath)),
                                      directory_.file(kDownloadName), qint64(manifest.length));
  connect(download, &Download::progress, this, &Updater::downloadProgress);
  connect(download, &Download::finished, this, [this, manifest, download](bool complete) {
    if (complete)
      verifyDownload(manifest);
    else
      finishDownload(download->exceededCap() ? DownloadResult::Refused : DownloadResult::TransferFailed);
  });
}

void Updater::verifyDownload(const UpdateManifest& manifest) {
  auto* digest = new FileDigest(directory_.file(kDownloadName), this);
  connect(digest, &FileDigest::finished, this,
          [this, manifest](bool ok, qint64 length, const QByteArray& sha256) {
            finishDownload(ok && quint64(length) == manifest.length &&
                                   sha256 == QByteArray::fromStdString(manifest.sha256)
                               ? DownloadResult::Verified
                               : DownloadResult::Refused);
          });
}

void Updater::finishDownload(DownloadResult result) {
  verified_ = result == DownloadResult::Verified;
  if (!verified_) QFile::remove(directory_.file(kDownloadName));
  emit downloadFinished(result);
}

bool Updater::swapAtExit() {
  const QString downloaded = directory_.file(kDownloadName);
  if (!QFile::exists(downloaded)) return false;
  const QString name = QString::fromStdString(updatedExecutableName(newBuildDate_.toStdString()));
  if (!verified_ || name.isEmpty()) {
    // Left by an interrupted or foreign download: never start it.
    QFile::remove(downloaded);
    return false;
  }
  QFile::remove(directory_.file(kOldBackupName));
  QFile::rename(runningExecutable_, runningExecutable_ + QStringLiteral(".bak"));
  const QString installed = directory_.file(name);
  if (!replaceFile(downloaded, installed)) return false;
  QFile::setPermissions(installed, QFile::permissions(installed) | QFile::ExeOwner |
                                       QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
  // The program itself, no shell: its path is the whole command line.
  return QProcess::startDetached(installed, {});
}

}  // namespace zanpo
