#pragma once
// The back-test view of the picking page: the plan on the board judged
// against the draws of the history (the record file the records page reads),
// each draw with the table of its own lottery year, over the newest 30, 100,
// 300 or all draws; the summary with its baseline, a table per draw, the
// hit rate against the baseline as a chart, what each part of the plan
// alone killed; and a tab with the ledger of real picks. The file is read,
// judged and the ledger marked and written off the window's thread.
#include <QDate>
#include <QThreadPool>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "app/question.h"
#include "core/backtest/kill_plan.h"
#include "core/backtest/pick_ledger.h"
#include "io/http.h"
#include "io/pick_ledger_file.h"
#include "io/program_dir.h"
#include "io/history_service.h"

class QAbstractItemModel;
class QButtonGroup;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace zanpo::app {

class BacktestDrawModel;
class FormulaRankingTab;
class FormulaTab;
class HitRateChart;
class StatusNote;
class TextTableModel;
struct BacktestRun;

class BacktestPage : public QWidget {
  Q_OBJECT
 public:
  // The ranges offered, newest draws; 0 is every draw.
  static constexpr std::array<int, 4> kRanges = {30, 100, 300, 0};

  // `history`: the window's one history, shared with the records page.
  BacktestPage(const ProgramDir& dir, std::shared_ptr<HistoryService> history, Question question, QWidget* parent);

  // Reads the history afresh and judges the plan over the chosen range.
  void judge(KillPlan plan);
  // The same, and keeps what the plan leaves in the ledger for the draw
  // after the newest one of the history, laid in that draw's lottery year
  // (the message says so when it is not `boardYear`); the ledger tab comes
  // to the front. When the newest draw is more than ten days older than
  // `today`, the player is told the history is out of date and may update
  // or import it first; a pick already kept for that draw is replaced only
  // when the player says so.
  void savePick(KillPlan plan, int boardYear, QDate today);

  BacktestDrawModel* drawModel() const { return drawModel_; }
  TextTableModel* partModel() const { return partModel_; }
  TextTableModel* ledgerModel() const { return ledgerModel_; }
  TextTableModel* sourceModel() const { return sourceModel_; }
  // Whose picks 保存本期 keeps from now on (the player may change it).
  QString pickSource() const;
  void setPickSource(const QString& source);
  HitRateChart* chart() const { return chart_; }
  FormulaTab* formulaTab() const { return formulas_; }
  FormulaRankingTab* rankingTab() const { return ranking_; }

 signals:
  // The report is on the clipboard; MainWindow offers it to the memo.
  void reportCopied(const QString& report);
  void backRequested();
  // The player would rather bring the history up to date before saving a
  // pick: by 更新数据, or by 导入.
  void historyUpdateAsked();
  void historyImportAsked();
  // 应用公式: the next draw's kill to lay on the board.
  void formulaKillApplied(zanpo::NumberMask killed, bool byZodiac, const QString& formula);

 private:
  struct Task;
  struct Outcome;
  void setPlan(KillPlan plan);
  void run(Task task);
  void show(const Outcome& outcome);
  void showRun(std::shared_ptr<const BacktestRun> run);
  void showLedger(const PickLedgerFile::Loaded& ledger);
  void offerPick(const Outcome& outcome);
  void writePick(LedgerEntry pick, int boardYear, std::shared_ptr<const RecordLines> lines);
  std::size_t range() const;
  void copyReport();
  QTableView* makeTable(const char* name, QAbstractItemModel* model);

  Question question_;
  std::shared_ptr<HistoryService> history_;
  RecordStore& store_;
  PickLedgerFile ledgerFile_;
  KillPlan plan_;
  std::shared_ptr<const RecordLines> lines_;
  std::shared_ptr<const BacktestRun> run_;
  int generation_ = 0;

  QLabel* planLabel_;
  QLabel* summary_;
  QLabel* ledgerSummary_;
  QButtonGroup* ranges_;
  QTabWidget* tabs_;
  QTableView* draws_;
  BacktestDrawModel* drawModel_;
  TextTableModel* partModel_;
  TextTableModel* ledgerModel_;
  TextTableModel* sourceModel_;
  QComboBox* source_ = nullptr;
  FormulaTab* formulas_ = nullptr;
  FormulaRankingTab* ranking_ = nullptr;
  HitRateChart* chart_;
  StatusNote* note_;
  // Last: its destruction waits for the task still running. One thread, so
  // that the ledger file is written by one task at a time.
  QThreadPool pool_;
};

}  // namespace zanpo::app
