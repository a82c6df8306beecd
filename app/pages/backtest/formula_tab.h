#pragma once
// The 公式 tab of the back-test view: a kill formula typed (or picked from
// 我的公式.txt) and judged walk-forward on the history, draw by draw, with
// the back-test's summary against blind luck and the kill it gives for the
// next draw, which 应用公式 lays on the board. The history is read and
// judged off the window's thread.
#include <QThreadPool>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/numbers/number.h"
#include "core/records/record_file.h"
#include "io/formula_list_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zanpo::app {

class FormulaDrawModel;

class FormulaTab : public QWidget {
  Q_OBJECT
 public:
  // Reads the history as it stands; called off the window's thread.
  using ReadHistory = std::function<std::shared_ptr<const RecordLines>()>;

  FormulaTab(ReadHistory readHistory, FormulaListFile list, QWidget* parent);

  // The lottery year in force today, which the next draw's kill is taken in.
  void setYear(int year) { year_ = year; }
  // "杀肖 特+平1": the kind to its choice, the rest to the box.
  void setFormula(const QString& text);
  // The whole formula as judged: the kind, a blank, the expression.
  QString formulaText() const;
  // As 公式回测.
  void judge();

  FormulaDrawModel* drawModel() const { return drawModel_; }

 signals:
  // 应用公式: the next draw's kill, by the zodiac button when it is an animal.
  void killApplied(zanpo::NumberMask killed, bool byZodiac, const QString& formula);

 private:
  struct Judged;
  void show(const Judged& judged);
  void loadSaved();
  void keepFormula();
  void removeFormula();

  ReadHistory readHistory_;
  FormulaListFile list_;
  int year_ = 0;
  int generation_ = 0;
  NumberMask nextKilled_ = 0;
  bool nextByZodiac_ = false;
  QString judgedFormula_;  // the formula nextKilled_ came from

  QComboBox* kind_;
  QLineEdit* expression_;
  QComboBox* range_;
  QComboBox* saved_;
  QLineEdit* savedName_;
  QLabel* summary_;
  QLabel* next_;
  QPushButton* apply_;
  FormulaDrawModel* drawModel_;
  QTableView* draws_;
  // Last: its destruction waits for the judgement still running.
  QThreadPool pool_;
};

}  // namespace zanpo::app
