#pragma once
// The one window: navigation, the ten pages, start-up and close. It owns the
// kill state and the pages and wires them together; no page reaches into
// another page's controls.
#include <QWidget>
#include <array>
#include <memory>

#include "app/lottery_year.h"
#include "app/navigation.h"
#include "app/opened_web_pages.h"
#include "app/pages/update_page.h"
#include "app/question.h"
#include "core/picking/kill_state.h"
#include "io/history_service.h"
#include "io/program_dir.h"

class QLabel;
class QStackedWidget;

namespace zanpo::app {

class AttributesPage;
class BacktestPage;
class HelpPage;
class LivePage;
class MemoPage;
class PickingPage;
class PredictionPage;
class PictureButton;
class RecordsPage;
class SettingsPage;
class StatisticsPage;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(const ProgramDir& dir, Question question = messageBoxQuestion(),
                      const UpdateTrust& updateTrust = UpdateTrust::ofThisProgram());
  // Every end of the window, the one after an update download included, runs
  // the executable swap.
  ~MainWindow() override;

  // Settings, then the window is shown with the picking page and startUp
  // returns; once the window is painted, the event loop goes on with the
  // other pages, live addresses, memo, tooltips and today's draw date, and
  // startedUp() is emitted. Run once. The picking page's web view follows last.
  void startUp();
  bool isStartedUp() const { return startedUp_; }

  void showPage(int button);
  void selectPageIndex(int index);
  void setNavigationEnabled(bool enabled);
  // Switches to the memo page, appends the text and saves the memo; `caller`
  // is the navigation button of the page the text comes from.
  void appendToMemo(const QString& text, int caller);
  // The lottery year whose zodiacs and elements every page shows.
  LotteryYear& lotteryYear() { return lotteryYear_; }

 signals:
  void firstPainted();
  void startedUp();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildTitleStrip();
  void buildFirstPages();
  void buildOtherPages();
  // `background`: the objectName of the page's background label; none when null.
  void placePage(int index, QWidget* page, const char* background);
  BacktestPage* backtestPage();
  void finishStartUp();
  void startUpdateClock();
  void wireUpdate();
  void endForUpdate();
  void mirrorNavigation();
  void refreshTitle();
  void pointerOver(int button);
  void setAlwaysOnTop(bool on);
  // Questions never hide behind a topmost window: always-on-top is off while
  // one is asked and comes back only when the settings page asks for it.
  QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons buttons,
                                  const ButtonLabels& labels = {});
  // Asks `question`; on Yes, appends the report (on the clipboard already).
  void offerReportToMemo(const QString& report, int caller, const QString& question);
  bool mayClose();
  void attachTooltips();
  void showYear(int year);
  void loadSoftwarePageOncePainted();
  // The window's one history, made on first use.
  std::shared_ptr<HistoryService> history();

  Question question_;
  ProgramDir dir_;
  UpdateTrust updateTrust_;
  LotteryYear lotteryYear_;
  KillState killState_;
  Navigation navigation_;
  std::array<PictureButton*, kNavigationButtonCount> navigationButtons_{};
  QLabel* titleLabel_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  PickingPage* picking_ = nullptr;
  MemoPage* memo_ = nullptr;
  RecordsPage* records_ = nullptr;
  SettingsPage* settings_ = nullptr;
  StatisticsPage* statistics_ = nullptr;
  PredictionPage* prediction_ = nullptr;
  LivePage* live_ = nullptr;
  HelpPage* help_ = nullptr;
  AttributesPage* attributes_ = nullptr;
  BacktestPage* backtest_ = nullptr;
  // Shared with the pages that use it, which may outlive this member while
  // the window's children are deleted.
  std::shared_ptr<HistoryService> history_;
  OpenedWebPages openedWebPages_;
  bool startedUp_ = false;
  bool painted_ = false;
  UpdatePage* update_ = nullptr;
  PictureButton* closeButton_ = nullptr;
  QPoint dragOffset_;
  bool dragging_ = false;
};

}  // namespace zanpo::app
