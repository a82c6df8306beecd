#pragma once
// A table of texts under headers, as the import preview lists new draws,
// conflicts and bad rows; optionally a check box in front of every row (the
// conflicts to overwrite), and words of a cell marked (what differs between
// the two versions of a draw).
#include <QAbstractTableModel>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

namespace zanpo::app {

class PreviewTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // With `checkable`, column 0 is the check box and the texts follow it.
  PreviewTableModel(QStringList headers, bool checkable, QObject* parent);

  // The words of a cell (apart by spaces) that differ from the other
  // version of a draw, as a QList<int> of their places.
  static constexpr int kMarkedWordsRole = Qt::UserRole + 1;

  // markedWords[row][text column]: the places of the marked words, if any.
  void setRows(std::vector<QStringList> rows, std::vector<QList<QList<int>>> markedWords = {});
  // The texts of a row made when a view asks for them: a list of a million
  // new draws is held as the draws, not as seven million texts.
  using RowTexts = std::function<QStringList(std::size_t row)>;
  void setRows(std::size_t count, RowTexts texts);
  bool isChecked(int row) const { return checked_[std::size_t(row)]; }
  void setAllChecked(bool checked);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void checksChanged();

 private:
  void reset(std::size_t count, RowTexts texts, std::vector<QList<QList<int>>> markedWords);
  int textColumn(int column) const { return checkable_ ? column - 1 : column; }
  // A view asks for a row's cells one after the other: its texts are made once.
  const QStringList& texts(std::size_t row) const;

  QStringList headers_;
  bool checkable_;
  std::size_t count_ = 0;
  RowTexts texts_;
  std::vector<QList<QList<int>>> markedWords_;
  std::vector<bool> checked_;
  mutable std::size_t textsRow_ = 0;
  mutable QStringList rowTexts_;  // of textsRow_, once made
  mutable bool textsMade_ = false;
};

}  // namespace zanpo::app
