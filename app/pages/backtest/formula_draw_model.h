#pragma once
// The 公式 tab's table: a row for each draw a formula was judged on, built
// as the grid asks for it (a whole history is 200,000 rows); a draw whose
// special number the formula killed in red.
#include <QAbstractTableModel>
#include <QColor>
#include <memory>

#include "core/formula/formula_judge.h"
#include "core/records/record_file.h"

namespace zanpo::app {

// The judgement with the lines its draws point into.
struct FormulaRun {
  std::shared_ptr<const RecordLines> lines;
  FormulaBacktest result;
};

class FormulaDrawModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Issue, Date, Kill, Special, Survived, Left, ColumnCount };
  static inline const QColor kMissColour{0xc0, 0, 0};

  explicit FormulaDrawModel(QObject* parent);
  void setRun(std::shared_ptr<const FormulaRun> run);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::shared_ptr<const FormulaRun> run_;
};

}  // namespace zanpo::app
