#pragma once
// Page 首页: the board of zodiac and number buttons, the 132 filters, the
// remaining count, the text kill group and the copy button. It shows the
// KillState that MainWindow owns and changes it only through the core's
// operations.
#include <QWidget>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "core/picking/board_arrangement.h"
#include "core/picking/kill_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zanpo::app {

class PictureButton;
class ZodiacButton;

class PickingPage : public QWidget {
  Q_OBJECT
 public:
  PickingPage(KillState& state, QWidget* parent);

  void setArrangement(BoardArrangement arrangement);
  // A formula's kill laid on the board: by the zodiac button of its animal,
  // or Number by Number.
  void applyKill(NumberMask killed, bool byZodiac);
  // The kill state, the zodiac buttons, the board and the year caption move
  // to another lottery year; checked filters take their members in it and
  // pressed zodiac buttons follow their animals.
  void setYear(int year);
  void setNumbersOnlyReport(bool numbersOnly) { numbersOnly_ = numbersOnly; }
  // The copied report follows the settings page's arrangement box, which
  // restoring the defaults changes while the board stays as it is.
  void setReportArrangement(BoardArrangement arrangement) { reportArrangement_ = arrangement; }
  // Puts the text into the list box and keeps exactly its Numbers, as if the
  // user had chosen 出码 and pressed 确定.
  void keepListed(const QString& text);
  // Start-up's last step, after the first paint: the maker's software page
  // takes the place kept for it. Once per run.
  void loadSoftwarePage(const QString& server);

 signals:
  // After every 100 ms refresh of the remaining label.
  void ticked();
  // The report is on the clipboard; MainWindow offers it to the memo.
  void resultCopied(const QString& report);
  // 回测: judge what the board kills against the history.
  void backtestAsked();
  // 保存本期: keep what the board leaves for the next draw.
  void savePickAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void followLook();
  void buildBoard();
  void buildFilters();
  void buildListGroup();
  void layFilters();
  void placeFilterRow(const std::vector<QWidget*>& cells, int group, int row);
  void applyListBox();
  void copyResult();
  void showState();
  void refreshRemaining();
  void setListBoxGrown(bool grown);
  void orderTabs();

  KillState& state_;
  BoardArrangement arrangement_ = BoardArrangement::Number;
  BoardArrangement reportArrangement_ = BoardArrangement::Number;
  bool numbersOnly_ = false;
  std::array<ZodiacButton*, 12> zodiacButtons_{};
  std::array<PictureButton*, 49> numberButtons_{};
  NumberMask shownKilled_ = 0;
  std::array<QCheckBox*, kFilterCount> filterBoxes_{};
  // The check boxes and labels of each filter row, by (group, row).
  std::map<std::pair<int, int>, std::vector<QWidget*>> filterRows_;
  QLabel* remaining_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* resetButton_ = nullptr;
  QLabel* yearLabel_ = nullptr;
  QGroupBox* listGroup_ = nullptr;
  QPlainTextEdit* listBox_ = nullptr;
  QRadioButton* killMode_ = nullptr;
  QRadioButton* keepMode_ = nullptr;
  QCheckBox* accumulate_ = nullptr;
  QTimer* tick_ = nullptr;
  QWidget* softwarePage_ = nullptr;
};

}  // namespace zanpo::app
