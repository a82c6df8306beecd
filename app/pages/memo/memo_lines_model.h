#pragma once
// A memo too large to edit as a list of its lines, for a list view with
// rows of one height: the view asks only for the lines it shows.
#include <QAbstractListModel>
#include <QSize>
#include <memory>

#include "io/memo_lines.h"

namespace zanpo::app {

class MemoLinesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  MemoLinesModel(std::shared_ptr<MemoLines> lines, QObject* parent);

  const MemoLines& lines() const { return *lines_; }
  // Every row's size: as high as a line of the view's font, as wide as the
  // longest line, so that the view scrolls sideways to the end of each.
  void setRowSize(const QSize& size);
  // Takes in bytes added at the end of the memo file: the last line may go
  // on, new lines follow it.
  void append(const QByteArray& bytes);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::shared_ptr<MemoLines> lines_;
  QSize rowSize_;
};

}  // namespace zanpo::app
