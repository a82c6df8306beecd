#pragma once
// The labels a chart has drawn beside its plot area, read from the chart's
// scene: what the player sees, whatever the axis was told.
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <algorithm>

namespace zanpo::app::test {

// The labels left of the plot (the vertical axis) or under it (the
// horizontal axis), in order from the origin out; the axis title is left
// out. The view must have been shown and laid out.
inline QStringList axisLabels(const QChartView* view, Qt::Orientation orientation) {
  const QRectF plot = view->chart()->plotArea();
  QList<QGraphicsTextItem*> labels;
  for (QGraphicsItem* item : view->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
    const QRectF at = text->sceneBoundingRect();
    const bool beside = orientation == Qt::Vertical
                            ? at.right() <= plot.left() + 1 && at.center().y() >= plot.top() - 1 &&
                                  at.center().y() <= plot.bottom() + 1 && at.height() < plot.height() / 2
                            : at.top() >= plot.bottom() - 1 && at.center().x() >= plot.left() - 1 &&
                                  at.center().x() <= plot.right() + 1 && at.width() < plot.width() / 2;
    if (beside) labels << text;
  }
  const QList<QAbstractAxis*> axes = view->chart()->axes(orientation);
  const QString title = axes.isEmpty() ? QString() : axes.first()->titleText();
  labels.removeIf([&](const QGraphicsTextItem* text) { return text->toPlainText() == title; });
  std::sort(labels.begin(), labels.end(), [orientation](const QGraphicsTextItem* a, const QGraphicsTextItem* b) {
    return orientation == Qt::Vertical ? a->sceneBoundingRect().center().y() > b->sceneBoundingRect().center().y()
                                       : a->sceneBoundingRect().center().x() < b->sceneBoundingRect().center().x();
  });
  QStringList texts;
  for (const QGraphicsTextItem* text : labels) texts << text->toPlainText();
  return texts;
}

// Labels that each name a different whole number, rising from 0: never
// "0 0 0 0 1".
inline bool areRisingWholeNumbersFromZero(const QStringList& labels) {
  int previous = -1;
  for (const QString& label : labels) {
    bool whole = false;
    const int value = label.toInt(&whole);
    if (!whole || value <= previous || (previous < 0 && value != 0)) return false;
    previous = value;
  }
  return labels.size() >= 2;
}

}  // namespace zanpo::app::test
