#pragma once
// Paints a cell's text word by word (words apart by single spaces), the
// words its model names under `markedRole` (a QList<int> of their places) in
// bold and red: the numbers that differ between two versions of a draw.
// Cells without marked words are painted as usual.
#include <QStyledItemDelegate>

namespace zanpo::app {

class MarkedWordsDelegate : public QStyledItemDelegate {
 public:
  MarkedWordsDelegate(int markedRole, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int markedRole_;
};

}  // namespace zanpo::app
