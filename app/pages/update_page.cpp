#include "app/pages/update_page.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/text/update_texts.h"
#include "app/widgets/placed.h"
#include "app/widgets/read_only_text.h"
#include "core/version/version_file.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

constexpr int kProgressRefreshMs = 500;
const QString kWaitingForClose = QStringLiteral("新版本已经下载完成，关闭本程序时自动安装！^_^");

// What the version check found, for whoever turns the category on
// (QT_LOGGING_RULES="zanpo.update.info=true").
Q_LOGGING_CATEGORY(lcUpdate, "zanpo.update", QtWarningMsg)

}  // namespace

UpdateTrust UpdateTrust::ofThisProgram(bool selfUpdate) {
  return {QCoreApplication::applicationFilePath(), builtInUpdatePublicKey(), selfUpdate};
}

UpdatePage::UpdatePage(const ProgramDir& dir, const QString& server, const UpdateTrust& trust, QWidget* parent)
    : QWidget(parent),
      updater_(dir, server, trust.runningExecutable, http_, trust.publicKey),
      selfUpdate_(trust.selfUpdate) {
  // Inside the page's panel, as the other pages' groups are.
  auto* group = placed<QGroupBox>("Z分组框_自动更新", {10, 10, 770, 523}, this, QStringLiteral("在线更新"));
  placed<QLabel>("Z标签1", {30, 36, 80, 22}, group, QStringLiteral("最新版本："));
  newest_ = placed<QLabel>("Z标签_最新版本", {110, 36, 200, 22}, group);
  placed<QLabel>("Z标签2", {30, 64, 80, 22}, group, QStringLiteral("当前版本："));
  current_ = placed<QLabel>("Z标签_当前版本", {110, 64, 200, 22}, group);
  placed<QLabel>("Z标签3", {30, 92, 80, 22}, group, QStringLiteral("更新内容："));
  notes_ = placed<QPlainTextEdit>("Z编辑框_更新内容", {30, 118, 730, 300}, group);
  makeReadOnly(notes_);
  bar_ = placed<QProgressBar>("Z进度条", {30, 432, 660, 22}, group);
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  bar_->hide();
  percent_ = placed<QLabel>("Z标签_进度", {700, 432, 60, 22}, group);
  percent_->hide();
  download_ = placed<QPushButton>("Z按钮_下载更新", {30, 470, 120, 32}, group, QStringLiteral("下载更新"));
  cancel_ = placed<QPushButton>("Z按钮_取消更新", {165, 470, 120, 32}, group, QStringLiteral("取消更新"));
  message_ = placed<QLabel>("Z标签_提示", {300, 470, 460, 32}, group);
  message_->setStyleSheet("color: #c00000; font-weight: bold;");
  progressTimer_ = new QTimer(this);
  progressTimer_->setObjectName("Z时钟1");

  connect(download_, &QPushButton::clicked, this, &UpdatePage::startDownload);
  connect(cancel_, &QPushButton::clicked, this, &UpdatePage::cancelled);
  connect(progressTimer_, &QTimer::timeout, this, &UpdatePage::refreshProgress);
  connect(&updater_, &Updater::versionChecked, this,
          [this](bool newer, const QString& buildDate, const QStringList& notes) {
            if (newer) offer(buildDate, notes);
          });
  connect(&updater_, &Updater::versionRefused, this, &UpdatePage::refuseVersion);
  connect(&updater_, &Updater::downloadProgress, this, [this](qint64 received, qint64 total) {
    received_ = received;
    total_ = std::max<qint64>(total, 0);
  });
  connect(&updater_, &Updater::downloadFinished, this, &UpdatePage::finishDownload);
}

void UpdatePage::checkVersion() { updater_.checkVersion(); }

void UpdatePage::swapAtExit() { updater_.swapAtExit(); }

void UpdatePage::offer(const QString& buildDate, const QStringList& notes) {
  newest_->setText(buildDate);
  current_->setText(toQString(kBuildDate));
  QString text;
  for (const QString& note : notes) text += note + QStringLiteral("\n\n");
  notes_->setPlainText(text);
  if (!selfUpdate_) {
    download_->hide();
    message_->setText(QStringLiteral("有新版本：%1。请通过系统的软件包管理器更新。").arg(buildDate));
  }
  qCInfo(lcUpdate).noquote() << "newer build" << buildDate << "offered;"
                             << (selfUpdate_ ? "download offered" : message_->text());
  emit newerBuildOffered();
}

void UpdatePage::refuseVersion() {
  current_->setText(toQString(kBuildDate));
  download_->hide();
  message_->setText(QStringLiteral("服务器的版本信息超过 %1，已拒绝。@_@ 下次启动时再检查更新。")
                        .arg(QString::fromUtf8(Updater::kMaxVersionFileText)));
  qCInfo(lcUpdate).noquote() << message_->text();
  emit versionRefused();
}

void UpdatePage::startDownload() {
  download_->setEnabled(false);
  cancel_->setEnabled(false);
  message_->clear();
  received_ = total_ = 0;
  refreshProgress();
  bar_->show();
  percent_->show();
  progressTimer_->start(kProgressRefreshMs);
  emit downloadStarted();
  updater_.download();
}

void UpdatePage::finishDownload(Updater::DownloadResult result) {
  progressTimer_->stop();
  refreshProgress();
  if (result == Updater::DownloadResult::Verified) {
    emit downloadVerified();
    return;
  }
  showDownloadGone(result == Updater::DownloadResult::Refused ? update_messages::kDownloadRefused : update_messages::kDownloadFailed);
  emit downloadFailed();
}

bool UpdatePage::mayEnd() {
  if (!updater_.hasVerifiedDownload() || updater_.downloadStillInstallable()) return true;
  showDownloadGone(update_messages::kInstallFailed);
  emit installFailed();
  return false;
}

void UpdatePage::showDownloadGone(const char* why) {
  // Bytes that were refused or deleted are no progress.
  bar_->hide();
  percent_->hide();
  message_->setText(QString::fromUtf8(why));
  download_->setEnabled(true);
  cancel_->setEnabled(true);
}

void UpdatePage::showWaitingForClose() {
  if (updater_.hasVerifiedDownload()) message_->setText(kWaitingForClose);
}

void UpdatePage::refreshProgress() {
  // 0 until the downloader knows the total size.
  const double percent = total_ > 0 ? std::round(double(received_) / double(total_) * 100.0) : 0.0;
  bar_->setValue(int(std::clamp(percent, 0.0, 100.0)));
  percent_->setText(QString::number(bar_->value()) + QLatin1Char('%'));
}

}  // namespace zanpo::app
