#pragma once
// A small table of texts under fixed headers, each row in a colour of its
// own: for the short lists that a page fills whole at once. A cell's tip is
// its whole text, for a column too narrow to show it.
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

namespace zanpo::app {

class TextTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Row {
    QStringList cells;
    QColor colour = Qt::black;
  };

  TextTableModel(QStringList headers, QObject* parent);

  void setRows(std::vector<Row> rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList headers_;
  std::vector<Row> rows_;
};

}  // namespace zanpo::app
