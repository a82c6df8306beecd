#pragma once
// The 公式排行 tab: every formula V+c of one kind (441 of them) judged over
// the same draws and sorted by how far each beat blind luck, with the
// correction that trying so many asks for. The ranking runs off the
// window's thread with its progress shown; a double click on a row takes the
// formula to the 公式 tab.
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <memory>

#include "app/pages/backtest/formula_tab.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zanpo::app {

class TextTableModel;

class FormulaRankingTab : public QWidget {
  Q_OBJECT
 public:
  FormulaRankingTab(FormulaTab::ReadHistory readHistory, QWidget* parent);
  ~FormulaRankingTab() override;

  // As 公式排行.
  void rank();
  TextTableModel* rankingModel() const { return model_; }

 signals:
  // "杀肖 平4+14", double-clicked.
  void formulaChosen(const QString& formula);

 private:
  FormulaTab::ReadHistory readHistory_;
  int generation_ = 0;
  QString rankedKind_;  // of the rows shown
  // The ranking under way gives up once a newer one is asked for.
  std::shared_ptr<std::atomic<bool>> cancelled_;

  QComboBox* kind_;
  QComboBox* range_;
  QPushButton* rankButton_;
  QProgressBar* progress_;
  QLabel* closing_;
  TextTableModel* model_;
  // Last: its destruction waits for the ranking, told to give up.
  QThreadPool pool_;
};

}  // namespace zanpo::app
