/*
 * Serves draw records to QTableView as a table model. The grid kind fixed at construction decides
 * the rows. The main grid shows every shared line in order. The query grid shows only the lines
 * picked out by listed_, with each listed entry also supplying a row background. A RecordRow is
 * built from its line when a cell first asks for it and kept in a small cache. Every change of
 * columns or lines resets the model and empties that cache. Colour and font changes only signal a
 * repaint, since the cached rows do not depend on them.
 */
#include "app/pages/records/record_grid_model.h"

#include <QFont>

#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

QColor colourOfRgb(Rgb rgb) { return QColor::fromRgb(QRgb(rgb)); }

}  // namespace

RecordGridModel::RecordGridModel(RecordGrid grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

// The cache is cleared because detailed() decides what each row holds, and that follows the column
// count.
void RecordGridModel::setColumns(int count) {
  beginResetModel();
  columns_ = count;
  rows_.clear();
  endResetModel();
}

// Clearing listed_ leaves a query grid with no rows until setListed is called again.
void RecordGridModel::setLines(std::shared_ptr<const RecordLines> lines) {
  beginResetModel();
  lines_ = std::move(lines);
  listed_.clear();
  rows_.clear();
  endResetModel();
}

void RecordGridModel::setListed(std::shared_ptr<const RecordLines> lines, std::vector<QueryRow> listed) {
  beginResetModel();
  lines_ = std::move(lines);
  listed_ = std::move(listed);
  rows_.clear();
  endResetModel();
}

void RecordGridModel::setTextColour(const QColor& colour) {
  colour_ = colour;
  restyle();
}

void RecordGridModel::setFontPixelSize(int pixelSize) {
  pixelSize_ = pixelSize;
  restyle();
}

// Style lives outside the cached rows, so a repaint of every cell and header is enough and the
// cache is kept.
void RecordGridModel::restyle() {
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RecordGridModel::rowCount(const QModelIndex& parent) const {
  // With no lines, both grid kinds are empty, even when the query grid still holds listed entries.
  if (parent.isValid() || !lines_) return 0;
  return grid_ == RecordGrid::Main ? int(lines_->size()) : int(listed_.size());
}

int RecordGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

std::size_t RecordGridModel::lineOf(int r) const {
  return grid_ == RecordGrid::Main ? std::size_t(r) : listed_[std::size_t(r)].line;
}

RecordRow RecordGridModel::row(int r) const { return cachedRow(r); }

// QCache owns the inserted row and deletes the least recently used of its 256 rows when it is
// full. The reference returned stays valid only until a later insert evicts that row. Row r is
// numbered r + 1, so the third row shown is numbered 3 whichever line it comes from.
const RecordRow& RecordGridModel::cachedRow(int r) const {
  if (const RecordRow* row = rows_.object(r)) return *row;
  auto* row = new RecordRow(recordRow((*lines_)[lineOf(r)], r + 1, detailed(), grid_));
  rows_.insert(r, row);
  return *row;
}

QVariant RecordGridModel::fontOrColour(int role) const {
  if (role == Qt::ForegroundRole) return colour_;
  // Without a pixel size no font is returned, so the view keeps its own font.
  if (role == Qt::FontRole && pixelSize_ > 0) {
    QFont font;
    font.setPixelSize(pixelSize_);
    return font;
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

QVariant RecordGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      // The ball column has no text; its delegate draws the number it reads through
      // kSpecialNumberRole.
      if (column == kSpecialPictureColumn) return {};
      return toQString(cachedRow(index.row()).text(column));
    case kSpecialNumberRole:
      if (column != kSpecialPictureColumn) return {};
      if (const auto number = cachedRow(index.row()).picture) return *number;
      return {};
    case Qt::BackgroundRole: {
      // A query row takes one background for all its cells from its listed entry. Main-grid cells
      // take their own background, or none.
      if (grid_ == RecordGrid::Query) return colourOfRgb(listed_[std::size_t(index.row())].background);
      if (const auto rgb = cachedRow(index.row()).backgrounds[std::size_t(column)]) return colourOfRgb(*rgb);
      return {};
    }
    default:
      return fontOrColour(role);
  }
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  if (role == Qt::DisplayRole) return toQString(kRecordColumns[std::size_t(section)].header);
  return fontOrColour(role);
}

}  // namespace zanpo::app
