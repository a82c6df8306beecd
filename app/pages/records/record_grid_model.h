#pragma once
// A record grid over RecordLines: the record grid shows every line, numbered
// by its position; the query grid shows the listed lines, numbered 1, 2, 3...
// Rows are built from their lines only when a view asks for them, and only a
// few recent ones are kept, so the model costs little beyond the lines it
// shares with its owner.
#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <memory>
#include <vector>

#include "core/records/record_file.h"
#include "core/records/record_query.h"
#include "core/records/record_row.h"

namespace zanpo::app {

class RecordGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The Number whose ball the special-number column shows (int), or nothing.
  static constexpr int kSpecialNumberRole = Qt::UserRole;

  RecordGridModel(RecordGrid grid, QObject* parent);

  // 19 columns with the derived ones, or the first 8.
  void setColumns(int count);
  // The record grid: every line.
  void setLines(std::shared_ptr<const RecordLines> lines);
  // The query grid: the listed lines of `lines`, in order.
  void setListed(std::shared_ptr<const RecordLines> lines, std::vector<QueryRow> listed);
  // Text colour and font height in pixels of every cell and header; a height
  // of 0 keeps the view's own font.
  void setTextColour(const QColor& colour);
  void setFontPixelSize(int pixelSize);

  bool detailed() const { return columns_ == kRecordColumnCount; }
  const std::shared_ptr<const RecordLines>& lines() const { return lines_; }
  // The row as the grid shows it, for views that draw or export it.
  RecordRow row(int r) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::size_t lineOf(int r) const;
  const RecordRow& cachedRow(int r) const;
  QVariant fontOrColour(int role) const;
  void restyle();

  RecordGrid grid_;
  int columns_ = kBriefColumnCount;
  std::shared_ptr<const RecordLines> lines_;
  std::vector<QueryRow> listed_;
  QColor colour_ = Qt::black;
  int pixelSize_ = 0;
  // Painting asks for every cell and role of a row in turn.
  mutable QCache<int, RecordRow> rows_{256};
};

}  // namespace zanpo::app
