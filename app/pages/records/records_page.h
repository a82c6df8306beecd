#pragma once
// Page 开奖记录: the record grid and the query grid over the draw-record
// file, its update from the maker's server and the restore of its backup,
// the query, the trend chart, the export of what is shown, the import of the
// player's own tables, and the grids' text colour and size. The file is read,
// queried, counted, exported and imported into off the window's thread; the
// grids build only the rows they show.
#include <QThreadPool>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/question.h"
#include "core/records/history_extent.h"
#include "io/history_service.h"
#include "io/program_dir.h"
#include "io/record_store.h"
#include "io/settings_file.h"

class QCheckBox;
class QColorDialog;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace zanpo::app {

class ImportDialog;
class RecordExport;
class RecordGridModel;
class StatusNote;
class TrendChartView;

class RecordsPage : public QWidget {
  Q_OBJECT
 public:
  // `question` asks before 恢复 trades the record file and its backup.
  // `history`: the window's one history, shared with the back-test view.
  RecordsPage(const ProgramDir& dir, std::shared_ptr<HistoryService> history, Question question, QWidget* parent);

  // The settings load: the grids show the derived columns, 19 in all, or the
  // first 8; the count stays for the run.
  void setDetailed(bool detailed);
  // Navigation to the page: loads the record grid once, when the file exists.
  void open();
  // The page's message over the middle of the grid, hidden after periodMs.
  void showMessage(const QString& text, int periodMs);
  // As if 更新数据 were pressed, when it may be; as if 导入 were.
  void startUpdate();
  void startImport();

  RecordGridModel* recordModel() const { return recordModel_; }
  RecordGridModel* queryModel() const { return queryModel_; }
  TrendChartView* trendChart() const { return chart_; }
  RecordExport* recordExport() const { return export_; }
  ImportDialog* recordImport() const { return import_; }

 private:
  void buildQueryGroup();
  void buildUpdateGroup();
  void buildFontGroup();
  void buildChartButtons();
  QTableView* makeGrid(const char* name, RecordGridModel* model);

  // Reads and deciphers the file, and sizes up its history, off the window's
  // thread; only the newest read reaches `then`, and a file that cannot be
  // read is reported instead.
  using ReadThen = std::function<void(std::shared_ptr<const RecordLines>, const HistoryExtent&)>;
  void readRecords(ReadThen then);
  // Read, then show every line; the window is minimised meanwhile when the
  // grid starts empty.
  void loadRecords(std::function<void(const HistoryExtent&)> then);
  void showLines(std::shared_ptr<const RecordLines> lines);
  void beginFill();
  void endFill();

  void update();
  void finishUpdate(const UpdateOutcome& outcome);
  // The server's version of the draws the player chose to take.
  void takeFetched(const std::vector<DrawRetold>& retold);
  // Asks, naming both files, then trades them.
  void restore();
  void tradeFiles();
  void setUpdateButtonsEnabled(bool enabled);

  void runQuery();
  void showQueryGrid(bool inFront);
  // The trend chart in front of both grids, or the record grid back.
  void showChart(bool inFront);

  // The saved colour and size, on both grids and in the two controls; both
  // grids then show their newest rows.
  void applyRecordFont();
  void setGridColour(const QColor& colour);
  void setGridFontSize(int pixelSize);
  void saveRecordFont();

  SettingsFile settings_;
  Question question_;
  std::shared_ptr<HistoryService> history_;
  RecordStore& store_;
  std::shared_ptr<const RecordLines> lines_;
  RecordGridModel* recordModel_;
  RecordGridModel* queryModel_;
  QTableView* recordGrid_;
  QTableView* queryGrid_;
  TrendChartView* chart_;
  RecordExport* export_ = nullptr;
  ImportDialog* import_ = nullptr;
  StatusNote* note_ = nullptr;
  QLineEdit* queryText_ = nullptr;
  QCheckBox* nextIssue_ = nullptr;
  QPushButton* chartButton_ = nullptr;
  QPushButton* updateButton_ = nullptr;
  QPushButton* restoreButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* colourButton_ = nullptr;
  QColorDialog* colourDialog_ = nullptr;
  QSpinBox* fontSize_ = nullptr;
  QColor colour_;
  bool reading_ = false;
  // What the chart went in front of, and comes back when it goes.
  bool queryUnderChart_ = false;
  bool minimisedForFill_ = false;
  int readGeneration_ = 0;
  int queryGeneration_ = 0;
  // Last: its destruction waits for the reads and queries still running.
  QThreadPool pool_;
};

}  // namespace zanpo::app
