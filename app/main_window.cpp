#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

#include "app/pages/attributes_page.h"
#include "app/pages/backtest/backtest_page.h"
#include "app/pages/backtest/formula_tab.h"
#include "app/pages/help_page.h"
#include "app/pages/live_page.h"
#include "app/pages/memo/memo_page.h"
#include "app/pages/picking_page.h"
#include "app/pages/prediction_page.h"
#include "app/pages/records/records_page.h"
#include "app/pages/settings_page.h"
#include "app/pages/statistics_page.h"
#include "app/skins.h"
#include "app/text/tooltip_html.h"
#include "app/text_selection.h"
#include "app/widgets/picture_button.h"
#include "app/widgets/pictures.h"
#include "app/window_placement.h"
#include "core/backtest/kill_plan.h"
#include "core/site.h"
#include "core/tooltips/tooltips.h"
#include "io/online.h"
#include "io/update_swap.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

constexpr QSize kWindowSize(850, 670);
constexpr QRect kPageArea(30, 97, 790, 543);
constexpr int kNavigationTop = 34;
constexpr int kTitleTop = 82;
constexpr int kUpdateCheckDelayMs = 5000;
constexpr int kFirstPaintWaitMs = 2000;
constexpr int kPickingPageIndex = 0;
constexpr int kSettingsPageIndex = 7;
// The back-test view has no navigation button of its own: it opens from the
// picking page, whose button stays checked.
constexpr int kBacktestPageIndex = kPageCount;

// The full-page background label of each page, the update page's too, so
// that it stands on the same panel as the others.
constexpr std::array<const char*, kPageCount> kPageBackgrounds = {
    "A标签", "T标签", "C标签", "B标签", "D标签", "G标签", "E标签", "F标签", "I标签", "Z标签"};

// A page's full-page background label.
class PageBackground : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintPageBackground(painter, size());
  }
};

}  // namespace

MainWindow::MainWindow(const ProgramDir& dir, Question question, const UpdateTrust& updateTrust)
    : QWidget(nullptr, Qt::FramelessWindowHint), question_(std::move(question)), dir_(dir), updateTrust_(updateTrust),
      killState_(lotteryYear_.year()) {
  // Before any file of the program is read: an update's swap that was cut
  // off leaves the program and its plugin of two builds until it is mended.
  if (updateTrust_.selfUpdate)
    UpdateSwap::repairInterrupted(dir_.file(UpdateSwap::kJournalName), updateTrust_.runningExecutable);
  setWindowTitle(toQString(site::kWindowTitle));
  setFixedSize(kWindowSize);
  // The saved look before any control is made, so that each is styled once
  // as it is made rather than again when the settings load.
  applyStyle(this, SettingsPage::savedStyle(SettingsFile(dir_)));
  buildTitleStrip();
  buildFirstPages();
  startUpdateClock();
  mirrorNavigation();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(centredTopLeft(size(), screen->availableGeometry()));
}

void MainWindow::buildTitleStrip() {
  for (int k = 1; k <= kNavigationButtonCount; ++k) {
    auto* button = new PictureButton(
        toQString(navigationEntry(k).button),
        QRect(navigationButtonLeft(k), kNavigationTop, kNavigationPictureSize, kNavigationPictureSize),
        [k](ButtonLook look, qreal dpr) { return navigationPicture(k, look, dpr); }, this);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QAbstractButton::clicked, this, [this, k] { showPage(k); });
    connect(button, &PictureButton::pointerMoved, this, [this, k] { pointerOver(k); });
    navigationButtons_[k - 1] = button;
  }
  titleLabel_ = new QLabel(this);
  titleLabel_->setObjectName("AA标签");
  titleLabel_->setAlignment(Qt::AlignCenter);
  titleLabel_->setStyleSheet("QLabel { color: white; font-size: 12px; font-weight: bold; }");

  auto* minimise = new PictureButton("图形按钮_最小化", {737, 1, 26, 20}, &minimisePicture, this);
  minimise->setFocusPolicy(Qt::NoFocus);
  connect(minimise, &QAbstractButton::clicked, this, &QWidget::showMinimized);
  closeButton_ = new PictureButton("图形按钮_关闭", {798, 1, 45, 20}, &closePicture, this);
  closeButton_->setFocusPolicy(Qt::NoFocus);
  connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::close);
}

// The first paint needs the page it shows and the settings that give the
// window its look; the other pages are built once it is on screen.
void MainWindow::buildFirstPages() {
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("AAAAA高级选择夹");
  pages_->setGeometry(kPageArea);
  picking_ = new PickingPage(killState_, pages_);
  settings_ = new SettingsPage(SettingsFile(dir_), pages_);
  placePage(kPickingPageIndex, picking_, kPageBackgrounds[kPickingPageIndex]);
  placePage(kSettingsPageIndex, settings_, kPageBackgrounds[kSettingsPageIndex]);

  connect(picking_, &PickingPage::ticked, this, &MainWindow::refreshTitle);
  connect(picking_, &PickingPage::resultCopied, this, [this](const QString& report) {
    offerReportToMemo(report, 1, QStringLiteral("挑码结果已经复制到剪贴板成功，是否保存到备忘录？"));
  });
  connect(picking_, &PickingPage::backtestAsked, this, [this] {
    backtestPage()->judge(killPlanOf(killState_));
    selectPageIndex(kBacktestPageIndex);
  });
  // The back-test view comes first: the save may ask its questions, and
  // send the player to the records page, before savePick returns.
  connect(picking_, &PickingPage::savePickAsked, this, [this] {
    BacktestPage* page = backtestPage();
    selectPageIndex(kBacktestPageIndex);
    page->savePick(killPlanOf(killState_), killState_.year(), lotteryYear_.today());
  });
  connect(settings_, &SettingsPage::alwaysOnTopChanged, this, &MainWindow::setAlwaysOnTop);
  connect(settings_, &SettingsPage::styleChosen, this, [this](int style) { applyStyle(this, style); });
  connect(settings_, &SettingsPage::arrangementChosen, picking_, &PickingPage::setArrangement);
  connect(settings_, &SettingsPage::numbersOnlyChanged, picking_, &PickingPage::setNumbersOnlyReport);
  connect(settings_, &SettingsPage::reportArrangementChanged, picking_, &PickingPage::setReportArrangement);
  connect(settings_, &SettingsPage::zodiacYearChosen, this,
          [this](int year) { lotteryYear_.choose(year != 0 ? std::optional(year) : std::nullopt); });
  connect(&lotteryYear_, &LotteryYear::changed, this, &MainWindow::showYear);
  settings_->setYearInForce(lotteryYear_.year());
  connect(&lotteryYear_, &LotteryYear::changed, settings_, &SettingsPage::setYearInForce);
}

void MainWindow::showYear(int year) {
  picking_->setYear(year);
  if (attributes_) attributes_->setYear(year);
  if (startedUp_) attachTooltips();
}

void MainWindow::buildOtherPages() {
  const SettingsFile settingsFile(dir_);
  statistics_ = new StatisticsPage([this] { return settings_->removesBrackets(); },
                                   [this] { return lotteryYear_.year(); }, pages_);
  attributes_ = new AttributesPage(lotteryYear_.year(), pages_);
  prediction_ = new PredictionPage(settingsFile, openedWebPages_, pages_);
  live_ = new LivePage(settingsFile, openedWebPages_, pages_);
  memo_ = new MemoPage(
      settingsFile, MemoFile(dir_),
      [this](QWidget*, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels& labels) {
        return ask(text, buttons, labels);
      },
      pages_);
  records_ = new RecordsPage(
      dir_, history(),
      [this](QWidget*, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels& labels) {
        return ask(text, buttons, labels);
      },
      pages_);
  // Built right after the settings load, before any input: the box still
  // holds the loaded value, which fixes the column count for the run.
  records_->setDetailed(settings_->showsRecordDetail());
  help_ = new HelpPage(settingsFile, openedWebPages_, isProbablyOnline, pages_);
  update_ = new UpdatePage(dir_, settingsFile.server(), updateTrust_, pages_);
  const std::array<QWidget*, kPageCount> pages = {
      picking_, statistics_, prediction_, live_, memo_, records_, attributes_, settings_, help_, update_};
  // In index order, each in front of the settings page until its own index is reached.
  for (int index = 0; index < kPageCount; ++index)
    if (pages[index] != picking_ && pages[index] != settings_) placePage(index, pages[index], kPageBackgrounds[index]);

  connect(statistics_, &StatisticsPage::reportToMemo, this,
          [this](const QString& report) { appendToMemo(report, 2); });
  connect(prediction_, &PredictionPage::reportToMemo, this, [this](const QString& text) { appendToMemo(text, 3); });
  connect(memo_, &MemoPage::showOnPickingPage, picking_, &PickingPage::keepListed);
  wireUpdate();
}

std::shared_ptr<HistoryService> MainWindow::history() {
  if (!history_) history_ = HistoryService::open(dir_);
  return history_;
}

// Built on its first use: its chart is worth nothing to a start that never
// asks for it.
BacktestPage* MainWindow::backtestPage() {
  if (backtest_) return backtest_;
  backtest_ = new BacktestPage(
      dir_, history(),
      [this](QWidget*, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels& labels) {
        return ask(text, buttons, labels);
      },
      pages_);
  placePage(kBacktestPageIndex, backtest_, "A标签_回测背景");
  connect(backtest_, &BacktestPage::reportCopied, this, [this](const QString& report) {
    offerReportToMemo(report, 1, QStringLiteral("回测结果已经复制到剪贴板成功，是否保存到备忘录？"));
  });
  connect(backtest_, &BacktestPage::backRequested, this, [this] { selectPageIndex(kPickingPageIndex); });
  // The next draw's kill goes on the board, and the picks saved after it
  // are the formula's.
  backtest_->formulaTab()->setYear(lotteryYear_.year());
  connect(&lotteryYear_, &LotteryYear::changed, backtest_->formulaTab(), &FormulaTab::setYear);
  connect(backtest_, &BacktestPage::formulaKillApplied, this,
          [this](NumberMask killed, bool byZodiac, const QString& formula) {
            picking_->applyKill(killed, byZodiac);
            backtest_->setPickSource(formula);
            selectPageIndex(kPickingPageIndex);
          });
  // Before start-up has made the records page there is nowhere to send the
  // player.
  connect(backtest_, &BacktestPage::historyUpdateAsked, this, [this] {
    if (!records_) return;
    showPage(kRecordsButton);
    records_->startUpdate();
  });
  connect(backtest_, &BacktestPage::historyImportAsked, this, [this] {
    if (!records_) return;
    showPage(kRecordsButton);
    records_->startImport();
  });
  return backtest_;
}

void MainWindow::placePage(int index, QWidget* page, const char* background) {
  if (const char* name = background) {
    auto* background = new PageBackground(page);
    background->setObjectName(name);
    background->setGeometry(0, 0, kPageArea.width(), kPageArea.height());
    background->lower();
  }
  pages_->insertWidget(index, page);
}

MainWindow::~MainWindow() {
  if (update_) update_->swapAtExit();
}

// Once per run, a moment after start, so that the window is up first.
void MainWindow::startUpdateClock() {
  auto* check = new QTimer(this);
  check->setObjectName("AA时钟");
  check->setSingleShot(true);
  connect(check, &QTimer::timeout, this, [this] {
    if (update_ && isProbablyOnline()) update_->checkVersion();
  });
  check->start(kUpdateCheckDelayMs);
}

void MainWindow::wireUpdate() {
  connect(update_, &UpdatePage::newerBuildOffered, this, [this] {
    selectPageIndex(kUpdatePageIndex);
    setNavigationEnabled(false);
  });
  // Nothing is offered, so nothing is locked: the page only says why.
  connect(update_, &UpdatePage::versionRefused, this, [this] { selectPageIndex(kUpdatePageIndex); });
  connect(update_, &UpdatePage::cancelled, this, [this] {
    setNavigationEnabled(true);
    selectPageIndex(0);
  });
  connect(update_, &UpdatePage::downloadStarted, this, [this] { closeButton_->setEnabled(false); });
  connect(update_, &UpdatePage::downloadFailed, this, [this] { closeButton_->setEnabled(true); });
  connect(update_, &UpdatePage::installFailed, this, [this] { selectPageIndex(kUpdatePageIndex); });
  // Queued: the window ends from the event loop, not from inside the
  // downloader's signal.
  connect(update_, &UpdatePage::downloadVerified, this, &MainWindow::endForUpdate, Qt::QueuedConnection);
}

// The close asks about a modified memo first, as every close does; the swap
// runs when the window is destroyed.
void MainWindow::endForUpdate() {
  closeButton_->setEnabled(true);
  if (close()) return;
  setNavigationEnabled(true);
  update_->showWaitingForClose();
}

void MainWindow::startUp() {
  // The settings come before the window is shown, so that its first paint
  // already has the saved look and the window system learns the topmost
  // state with the window itself.
  settings_->load();
  show();
  // Queued, so that the first paint reaches the screen before the pages are
  // made; bounded, so that a window that is never exposed (started
  // minimised, say) still gets them. Until then the page buttons, Esc and
  // the picking page's report reach nothing that does not exist yet.
  if (painted_)
    QTimer::singleShot(0, this, &MainWindow::finishStartUp);
  else
    connect(this, &MainWindow::firstPainted, this, &MainWindow::finishStartUp,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
  QTimer::singleShot(kFirstPaintWaitMs, this, &MainWindow::finishStartUp);
}

void MainWindow::finishStartUp() {
  if (startedUp_) return;
  buildOtherPages();
  live_->loadAddresses();
  memo_->load();
  attachTooltips();
  prediction_->setDate(QDate::currentDate());
  startedUp_ = true;
  emit startedUp();
  loadSoftwarePageOncePainted();
}

// The web engine starts only once the window has been painted, so that its
// start never holds up the first sight of the window.
void MainWindow::loadSoftwarePageOncePainted() {
  if (startedUp_ && painted_) picking_->loadSoftwarePage(SettingsFile(dir_).server());
}

void MainWindow::attachTooltips() {
  for (const Tooltip& tip : tooltips(lotteryYear_.year()))
    if (auto* target = findChild<QWidget*>(toQString(tip.objectName))) target->setToolTip(toolTipHtml(tip.text));
}

void MainWindow::mirrorNavigation() {
  for (int k = 1; k <= kNavigationButtonCount; ++k) {
    navigationButtons_[k - 1]->setChecked(navigation_.isChecked(k));
    navigationButtons_[k - 1]->setEnabled(navigation_.enabled());
  }
  pages_->setCurrentIndex(navigation_.pageIndex());
  titleLabel_->setText(toQString(navigation_.title()));
  titleLabel_->setGeometry(navigation_.titleLeft(), kTitleTop, kNavigationPictureSize, 14);
}

void MainWindow::showPage(int button) {
  if (!startedUp_ || !navigation_.showPage(button)) return;
  mirrorNavigation();
  if (button == kRecordsButton) records_->open();
  const std::string_view focus = navigationEntry(button).focusControl;
  if (!focus.empty())
    if (auto* target = pages_->currentWidget()->findChild<QWidget*>(toQString(focus))) target->setFocus();
  if (button == 3) prediction_->open();
  if (button == 4) live_->open();
  if (button == 9) help_->open();
}

void MainWindow::selectPageIndex(int index) {
  navigation_.selectPageIndex(index);
  mirrorNavigation();
}

void MainWindow::setNavigationEnabled(bool enabled) {
  navigation_.setEnabled(enabled);
  mirrorNavigation();
}

void MainWindow::refreshTitle() {
  navigation_.refreshTitle();
  mirrorNavigation();
}

void MainWindow::pointerOver(int button) {
  if (navigation_.pointerOver(button)) mirrorNavigation();
}

void MainWindow::appendToMemo(const QString& text, int caller) {
  selectPageIndex(kMemoButton - 1);
  navigation_.setChecked(caller, false);
  navigation_.setChecked(kMemoButton, true);
  mirrorNavigation();
  memo_->append(text);
}

void MainWindow::offerReportToMemo(const QString& report, int caller, const QString& question) {
  // Before the memo exists the report is on the clipboard only.
  if (!memo_) return;
  if (ask(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
    appendToMemo(report, caller);
}

// Changing the widget's flags would destroy and re-create the native window
// (a black flash and a new window id); the window system is told directly.
void MainWindow::setAlwaysOnTop(bool on) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
  if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

QMessageBox::StandardButton MainWindow::ask(const QString& text, QMessageBox::StandardButtons buttons,
                                            const ButtonLabels& labels) {
  setAlwaysOnTop(false);
  const QMessageBox::StandardButton answer = question_(this, text, buttons, labels);
  if (settings_->alwaysOnTop()) setAlwaysOnTop(true);
  return answer;
}

bool MainWindow::mayClose() {
  if (!memo_) return true;  // closed before the memo was loaded: nothing to save
  if (memo_->isBusy()) return false;  // its file is being read or written
  if (!memo_->isModified()) return true;
  switch (ask(QStringLiteral("内容已经被修改，是否保存？"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      // A memo that could not be written stays open rather than vanish with
      // the window; the memo page comes up to show its note saying why.
      if (memo_->save()) return true;
      showPage(kMemoButton);
      return false;
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (mayClose() && (!update_ || update_->mayEnd()))
    event->accept();
  else
    event->ignore();
}

// Esc is the window's close key wherever the focus is, unless a text box
// takes it to drop its selection; open pop-ups take it before it gets here.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (!dropTextSelection(focusWidget())) close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintWindowBackground(painter, size());
  if (!painted_) {
    painted_ = true;
    emit firstPainted();
    QTimer::singleShot(0, this, &MainWindow::loadSoftwarePageOncePainted);
  }
}

// No title bar: the background itself moves the window, from a press of the
// left button to its release. The window follows the pointer itself: asked
// to move it, an X11 window manager that gets the request after a quick
// click's release keeps the window on the pointer until the next click.
// Only Wayland, where a window cannot move itself, leaves the move to the
// compositor, which ties it to the press.
void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  dragging_ = !(QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle() &&
                windowHandle()->startSystemMove());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  // A release that went elsewhere ends the drag at the first move without the button.
  dragging_ = dragging_ && event->buttons().testFlag(Qt::LeftButton);
  if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
  QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace zanpo::app
