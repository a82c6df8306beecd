#pragma once
// What a grid shows, read off its model: one cell, or every row as the
// command line prints it, cells joined by tabs.
#include <QAbstractItemModel>
#include <QStringList>

namespace zanpo::app::test {

inline QString cell(const QAbstractItemModel* model, int row, int column, int role = Qt::DisplayRole) {
  return model->index(row, column).data(role).toString();
}

inline QStringList tabbedRows(const QAbstractItemModel* model) {
  QStringList rows;
  for (int r = 0; r < model->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << cell(model, r, c);
    rows << cells.join('\t');
  }
  return rows;
}

}  // namespace zanpo::app::test
