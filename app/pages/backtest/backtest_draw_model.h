#pragma once
// The back-test's table of draws: 期数, 日期, 特码, 存活, 平码存活数,
// 剩余码数, oldest first, the draws whose special number was killed in red.
// Cells are written from the judgements when a view asks for them, so a
// history of 200,000 draws costs no more than its judgements.
#include <QAbstractTableModel>
#include <QColor>
#include <memory>

#include "core/backtest/backtest.h"

namespace zanpo::app {

// A plan judged against the newest `last` draws of a history (all when 0):
// the judgements look into the lines.
struct BacktestRun {
  std::shared_ptr<const RecordLines> lines;
  KillPlan plan;
  std::size_t last = 0;
  Backtest result;
};

class BacktestDrawModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Issue, Date, Special, Left, RegularLeft, LeftCount, ColumnCount };
  static inline const QColor kMissColour{0xD0, 0x00, 0x00};

  explicit BacktestDrawModel(QObject* parent);

  void setRun(std::shared_ptr<const BacktestRun> run);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::shared_ptr<const BacktestRun> run_;
};

}  // namespace zanpo::app
