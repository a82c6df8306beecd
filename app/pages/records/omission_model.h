#pragma once
// The omission table (遗漏) beside the trend chart: per value of the counted
// attribute, the draws since it last came, its longest gap and its count over
// the chosen draws.
#include <QAbstractTableModel>

#include "app/pages/records/trend_tally.h"

namespace zanpo::app {

class OmissionModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Value, Omission, LongestGap, Count, ColumnCount };

  explicit OmissionModel(QObject* parent);

  void setTally(SpecialTally tally);
  const SpecialTally& tally() const { return tally_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  SpecialTally tally_;
};

}  // namespace zanpo::app
