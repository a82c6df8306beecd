#include "io/updater.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include "core/version/version_file.h"
#include "io/file_digest.h"
#include "io/http.h"
#include "io/update_swap.h"

namespace zanpo {
namespace {

QString nameOf(const UpdateFile& file) { return QString::fromStdString(file.name); }

// A new empty file under the pattern's name, which no other process can
// have: another copy of the program downloading the same build into the
// same directory writes to files of its own. Empty when none can be made.
QString reservedName(const QString& pattern) {
  QTemporaryFile file(pattern);
  // Readable by all, as the files it replaces were: a temporary file is
  // private to its owner.
  if (!file.open() || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                           QFile::ReadGroup | QFile::ReadOther))
    return {};
  file.setAutoRemove(false);
  return file.fileName();
}

bool matchesManifest(qint64 length, const QByteArray& sha256, const UpdateFile& file) {
  return quint64(length) == file.length && sha256 == QByteArray::fromStdString(file.sha256);
}

bool isVerified(const QString& path, const UpdateFile& file) {
  const std::optional<Digest> digest = digestOf(path);
  return digest && matchesManifest(digest->length, digest->sha256, file);
}

// A directory, say, must not be set aside to make room for a new file.
bool holdsNothingButAFile(const QString& place) {
  const QFileInfo info(place);
  return info.isFile() || !(info.exists() || info.isSymLink());
}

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
  deleteDownloads();
  files_.clear();
  QFile::remove(directory_.file(sharedDownloadName(QString::fromUtf8(kUpdateProgramName))));
  if (newBuildDate_.isEmpty()) {
    emit downloadFinished(DownloadResult::Refused);
    return;
  }
  Fetch* fetch = http_.fetch(resourceUrl(server_, QString::fromUtf8(kManifestPath)), kMaxManifestBytes);
  connect(fetch, &Fetch::finished, this, [this](bool ok, const QByteArray& answer) {
    const std::optional<UpdateManifest> manifest = ok ? acceptedManifest(answer) : std::nullopt;
    if (!manifest) {
      // Only an answer that came is judged: an error status (a missing
      // manifest among them) is a transfer that failed, worth trying again.
      finishDownload(ok ? DownloadResult::Refused : DownloadResult::TransferFailed);
      return;
    }
    files_ = manifest->files;
    totalBytes_ = 0;
    for (const UpdateFile& file : files_) {
      downloads_.push_back(reservedName(directory_.file(downloadPattern(nameOf(file)))));
      totalBytes_ += qint64(file.length);
      if (downloads_.back().isEmpty()) return finishDownload(DownloadResult::TransferFailed);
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

void Updater::downloadFile(std::size_t index) {
  const UpdateFile& file = files_[index];
  Download* download =
      http_.download(resourceUrl(server_, resourcePath(nameOf(file))), downloads_[index], qint64(file.length));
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
  auto* digest = new FileDigest(downloads_[index], this);
  connect(digest, &FileDigest::finished, this, [this, index](bool ok, qint64 length, const QByteArray& sha256) {
    const UpdateFile& file = files_[index];
    if (!ok || !matchesManifest(length, sha256, file)) {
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

void Updater::deleteDownloads() {
  for (const QString& download : downloads_) QFile::remove(download);
  downloads_.clear();
  verified_ = false;
}

bool Updater::downloadStillInstallable() {
  bool installable = verified_;
  for (std::size_t i = 0; i < files_.size() && installable; ++i)
    installable = holdsNothingButAFile(placeOf(i)) && isVerified(downloads_[i], files_[i]);
  if (!installable) deleteDownloads();
  return installable;
}

QString Updater::placeOf(std::size_t index) const {
  return directory_.file(index == 0 ? QString::fromStdString(updatedExecutableName(newBuildDate_.toStdString()))
                                    : nameOf(files_[index]));
}

bool Updater::swapAtExit() {
  // Left by an interrupted download of an earlier build: never started.
  QFile::remove(directory_.file(sharedDownloadName(QString::fromUtf8(kUpdateProgramName))));
  // Checked again now: a file can be changed after its download was verified.
  if (!downloadStillInstallable()) return false;
  std::vector<FileReplacement> set;
  for (std::size_t i = 0; i < files_.size(); ++i) set.push_back({downloads_[i], placeOf(i)});
  const QString program = placeOf(0);
  // Runnable before it takes its place, so that a swap completed at the next
  // start has nothing left to do to it.
  QFile::setPermissions(downloads_[0], QFile::permissions(downloads_[0]) | QFile::ExeOwner | QFile::ExeUser |
                                           QFile::ExeGroup | QFile::ExeOther);
  UpdateSwap swap(directory_.file(UpdateSwap::kJournalName), runningExecutable_, std::move(set));
  if (!swap.apply()) {
    deleteDownloads();
    return false;
  }
  downloads_.clear();
  verified_ = false;
  // The program itself, no shell: its path is the whole command line.
  if (QProcess::startDetached(program, {})) {
    swap.finish();
    QFile::remove(directory_.file(kOldBackupName));
    return true;
  }
  swap.undo();
  return false;
}

}  // namespace zanpo
