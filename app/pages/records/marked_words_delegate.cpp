/*
 * Paints a cell whose model gives marked word places under the delegate's role. The style draws
 * the item with its text cleared, then the text is drawn word by word from the left of the style's
 * text rectangle, marked words bold and, unless the row is selected, red. sizeHint measures the
 * same words in the same fonts so the column fits the wider bold words. Cells without marked words
 * are left to the plain delegate in both methods.
 */
#include "app/pages/records/marked_words_delegate.h"

#include <QApplication>
#include <QPainter>

namespace zanpo::app {
namespace {

// The notes' red: readable on the table's white and on its alternate rows.
const QColor kMarkedColour(0xc0, 0x00, 0x00);

// An empty or unset role gives an empty list, which sends the cell to the plain painting.
QList<int> markedWords(const QModelIndex& index, int role) { return index.data(role).value<QList<int>>(); }

// The margin a style leaves on each side of an item's text.
int textMargin(const QStyleOptionViewItem& option) {
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  // Taken off both ends of the text rectangle in paint and added twice to the width in sizeHint,
  // so both agree.
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

// Each word with the space after it, but the last.
struct Word {
  QString text;
  bool marked;
};

// Places are counted over the split parts, so a double space makes an empty word that still takes
// a place; e.g. "01 02 03" with marked {1} gives "01 ", "02 " (marked), "03".
QList<Word> words(const QString& text, const QList<int>& marked) {
  const QStringList parts = text.split(QLatin1Char(' '));
  QList<Word> words;
  for (int i = 0; i < parts.size(); ++i)
    words.append({parts[i] + (i + 1 < parts.size() ? QStringLiteral(" ") : QString()), marked.contains(i)});
  return words;
}

QFont boldOf(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

MarkedWordsDelegate::MarkedWordsDelegate(int markedRole, QObject* parent)
    : QStyledItemDelegate(parent), markedRole_(markedRole) {}

void MarkedWordsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QList<int> marked = markedWords(index, markedRole_);
  if (marked.isEmpty()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The style draws background, selection and focus with the text emptied, so the words drawn
  // after it do not appear twice.
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  item.text.clear();
  const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  const bool selected = item.state & QStyle::State_Selected;
  // On a selected row marked words lose the red and stay only bold, in the highlight's text
  // colour.
  const QColor plainColour = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  QRect place = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  place.adjust(textMargin(item), 0, -textMargin(item), 0);
  painter->save();
  // Words running past the cell's width are cut at its edge instead of spilling into the next
  // cell.
  painter->setClipRect(place);
  const QFont bold = boldOf(item.font);
  for (const Word& word : words(text, marked)) {
    const QFont& font = word.marked ? bold : item.font;
    painter->setFont(font);
    painter->setPen(word.marked && !selected ? kMarkedColour : plainColour);
    painter->drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, word.text);
    // Each word starts where the previous one's advance ended; the space kept in a word's text
    // makes the gap.
    place.setLeft(place.left() + QFontMetrics(font).horizontalAdvance(word.text));
  }
  painter->restore();
}

QSize MarkedWordsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize plain = QStyledItemDelegate::sizeHint(option, index);
  const QList<int> marked = markedWords(index, markedRole_);
  if (marked.isEmpty()) return plain;
  const QFont bold = boldOf(option.font);
  // The plain hint still wins when wider, and the height is always the plain one.
  int width = 2 * textMargin(option);
  for (const Word& word : words(index.data().toString(), marked))
    width += QFontMetrics(word.marked ? bold : option.font).horizontalAdvance(word.text);
  return {std::max(plain.width(), width), plain.height()};
}

}  // namespace zanpo::app
