#pragma once
// Page 统计器: the input box, the report box, the 164 buttons that append a
// Number or a category name to the input, the range row, the clear buttons
// and the two copy buttons. MainWindow files the memo copy.
#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zanpo::app {

class StatusNote;

class StatisticsPage : public QWidget {
  Q_OBJECT
 public:
  // removesBrackets: the settings page's 统计时过滤括号内容; year: the lottery
  // year whose zodiacs and elements the names count as; both read at every run.
  StatisticsPage(std::function<bool()> removesBrackets, std::function<int()> year, QWidget* parent);

  // Inputs from this many characters on are counted on a worker thread.
  static constexpr qsizetype kBackgroundRunLength = 32 * 1024;

 signals:
  // 复制统计结果到备忘录 with the copied report text.
  void reportToMemo(const QString& text);

 private:
  void buildBoxes();
  void buildAppendButtons();
  void buildCommandButtons();
  QPushButton* appendButton(const QString& objectName, const QString& caption);
  void appendToInput(const QString& text);
  void appendRange();
  void runStatistics();
  void showReport(const std::string& report);
  // The text both copy buttons hand on; nothing, with a note, while the
  // report box is empty.
  std::optional<QString> copiedReport();

  std::function<bool()> removesBrackets_;
  std::function<int()> year_;
  QPlainTextEdit* input_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  QLineEdit* rangeFirst_ = nullptr;
  QLineEdit* rangeLast_ = nullptr;
  QPushButton* runButton_ = nullptr;
  QFutureWatcher<std::string>* backgroundRun_ = nullptr;
  StatusNote* note_ = nullptr;
};

}  // namespace zanpo::app
