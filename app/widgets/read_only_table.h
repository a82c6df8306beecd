#pragma once
// A table the player reads and selects whole rows of but never edits: one
// line a row, every row the same height (which keeps a table of 200,000
// draws as quick as one of ten), no row numbers, named for the tests.
class QAbstractItemModel;
class QTableView;
class QWidget;

namespace zanpo::app {

QTableView* readOnlyTable(const char* name, QAbstractItemModel* model, QWidget* parent);

}  // namespace zanpo::app
