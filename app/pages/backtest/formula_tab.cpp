/*
 * Builds the formula tab and runs each judgement on a one-thread pool. judge() first normalises
 * the box through setFormula. A worker then parses the formula, reads the history, judges it over
 * the chosen range and works out the next draw's kill, all into a Judged value; a generation
 * number lets only the latest result reach show(). show() hands the run to the draw model, fills
 * the summary and next-draw lines, and arms 应用公式 with the kill. The saved formulas come from the
 * list file and are reloaded into their combo box after every keep or remove.
 */
#include "app/pages/backtest/formula_tab.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtConcurrent>
#include <optional>

#include "app/pages/backtest/formula_choices.h"
#include "app/pages/backtest/formula_draw_model.h"
#include "app/widgets/read_only_table.h"
#include "core/backtest/next_draw.h"
#include "core/formula/formula_parser.h"
#include "core/formula/formula_text.h"
#include "io/utf8_view.h"

namespace zanpo::app {

namespace {

// What the buttons under the box put in, so that nobody has to type the
// variables' Chinese names.
const char* const kInserted[] = {"特", "平1", "平2", "平3", "平4", "平5", "平6", "和", "期", "尾(", "头(", "合("};
// Holds an item's saved name beside the formula in its plain data; removal goes by the name.
constexpr int kNameRole = Qt::UserRole + 1;

}  // namespace

// The worker's whole result, handed to the window's thread. When error is set, run and next stay
// empty.
struct FormulaTab::Judged {
  QString formula;  // as judged
  std::shared_ptr<const FormulaRun> run;
  QString error;  // the formula does not read
  QString next;   // the next draw's line
  NumberMask nextKilled = 0;
  bool byZodiac = false;
};

FormulaTab::FormulaTab(ReadHistory readHistory, FormulaListFile list, QWidget* parent)
    : QWidget(parent), readHistory_(std::move(readHistory)), list_(std::move(list)) {
  // One thread, so judgements run in the order they were asked for.
  pool_.setMaxThreadCount(1);

  kind_ = kindChoice("A下拉框_公式类型", this);
  expression_ = new QLineEdit(this);
  expression_->setObjectName("A编辑框_公式");
  expression_->setPlaceholderText(QStringLiteral("例如 特+平1，(特[2]+7)%12，尾(平6)+期"));
  connect(expression_, &QLineEdit::returnPressed, this, &FormulaTab::judge);
  range_ = rangeChoice("A下拉框_公式范围", this);
  auto* judgeButton = new QPushButton(QStringLiteral("公式回测"), this);
  judgeButton->setObjectName("A按钮_公式回测");
  connect(judgeButton, &QPushButton::clicked, this, &FormulaTab::judge);
  auto* formulaRow = new QHBoxLayout;
  formulaRow->addWidget(new QLabel(QStringLiteral("公式："), this));
  formulaRow->addWidget(kind_);
  formulaRow->addWidget(expression_, 1);
  formulaRow->addWidget(range_);
  formulaRow->addWidget(judgeButton);

  auto* insertRow = new QHBoxLayout;
  insertRow->addWidget(new QLabel(QStringLiteral("插入："), this));
  for (const char* inserted : kInserted) {
    auto* button = new QPushButton(QString::fromUtf8(inserted), this);
    // The object name drops the bracket, so 尾( gives A按钮_插入尾.
    button->setObjectName(QStringLiteral("A按钮_插入") + QString::fromUtf8(inserted).remove(QLatin1Char('(')));
    // NoFocus keeps the caret in the edit box, so insert() puts the text where the user was
    // typing.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(0);
    // Each button is as wide as its text plus 20 pixels.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 20);
    connect(button, &QPushButton::clicked, this, [this, inserted] {
      expression_->insert(QString::fromUtf8(inserted));
      expression_->setFocus();
    });
    insertRow->addWidget(button);
  }
  insertRow->addStretch();

  saved_ = new QComboBox(this);
  saved_->setObjectName("A下拉框_我的公式");
  saved_->setMinimumContentsLength(18);
  connect(saved_, &QComboBox::activated, this, [this](int index) {
    // Index 0 is the prompt item, which carries no formula.
    if (index > 0) setFormula(saved_->itemData(index).toString());
  });
  savedName_ = new QLineEdit(this);
  savedName_->setObjectName("A编辑框_公式名称");
  savedName_->setPlaceholderText(QStringLiteral("名称（可不填）"));
  auto* keep = new QPushButton(QStringLiteral("保存公式"), this);
  keep->setObjectName("A按钮_保存公式");
  connect(keep, &QPushButton::clicked, this, &FormulaTab::keepFormula);
  auto* remove = new QPushButton(QStringLiteral("删除公式"), this);
  remove->setObjectName("A按钮_删除公式");
  connect(remove, &QPushButton::clicked, this, &FormulaTab::removeFormula);
  auto* savedRow = new QHBoxLayout;
  savedRow->addWidget(new QLabel(QStringLiteral("我的公式："), this));
  savedRow->addWidget(saved_, 1);
  savedRow->addWidget(savedName_);
  savedRow->addWidget(keep);
  savedRow->addWidget(remove);

  summary_ = new QLabel(this);
  summary_->setObjectName("A标签_公式结果");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summary_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
  next_ = new QLabel(this);
  next_->setObjectName("A标签_公式下期");
  apply_ = new QPushButton(QStringLiteral("应用公式"), this);
  apply_->setObjectName("A按钮_应用公式");
  apply_->setEnabled(false);
  connect(apply_, &QPushButton::clicked, this,
          [this] { emit killApplied(nextKilled_, nextByZodiac_, judgedFormula_); });
  auto* nextRow = new QHBoxLayout;
  nextRow->addWidget(next_, 1);
  nextRow->addWidget(apply_);

  drawModel_ = new FormulaDrawModel(this);
  draws_ = readOnlyTable("A表格_公式逐期", drawModel_, this);
  draws_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  draws_->horizontalHeader()->setStretchLastSection(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(formulaRow);
  layout->addLayout(insertRow);
  layout->addLayout(savedRow);
  layout->addWidget(summary_);
  layout->addLayout(nextRow);
  layout->addWidget(draws_, 1);
  // Runs last, once saved_ exists.
  loadSaved();
}

// Strips a leading kind name and an optional full-width or ASCII colon, and chooses that kind;
// "杀肖：特+平1" sets 杀肖 and puts "特+平1" in the box. Text that starts with no kind name goes into the
// box whole, with the kind left as it was.
void FormulaTab::setFormula(const QString& text) {
  QString rest = text.trimmed();
  for (FormulaKind k : kFormulaKinds) {
    const QString name = toQString(kindName(k));
    if (!rest.startsWith(name)) continue;
    kind_->setCurrentText(name);
    rest = rest.mid(name.size()).trimmed();
    if (rest.startsWith(QStringLiteral("：")) || rest.startsWith(QLatin1Char(':'))) rest = rest.mid(1).trimmed();
    break;
  }
  expression_->setText(rest);
}

QString FormulaTab::formulaText() const { return kind_->currentText() + QLatin1Char(' ') + expression_->text().trimmed(); }

void FormulaTab::judge() {
  // A kind typed into the box as well counts once.
  setFormula(expression_->text());
  const std::string text = formulaText().toStdString();
  const std::size_t last = std::size_t(range_->currentData().toInt());
  // Results of earlier runs compare against this value and are dropped.
  const int generation = ++generation_;
  summary_->setText(QStringLiteral("正在回测，请稍候..."));
  // The kill shown so far is another formula's, or soon will be.
  apply_->setEnabled(false);
  // Only copies are captured, the year as it stands now among them, so the worker touches no
  // widget.
  QtConcurrent::run(&pool_, [read = readHistory_, text, last, year = year_] {
    Judged judged;
    judged.formula = QString::fromStdString(text);
    const ParsedFormula parsed = parseFormula(text);
    if (!parsed.formula) {
      judged.error = toQString(errorText(parsed.error));
      // A formula that does not parse returns with only formula and error set, and show() then
      // clears the table.
      return judged;
    }
    auto run = std::make_shared<FormulaRun>();
    run->lines = read();
    // No history is judged as empty lines rather than left null.
    if (!run->lines) run->lines = std::make_shared<const RecordLines>();
    const std::vector<SeriesDraw> series = drawSeries(*run->lines);
    run->result = judgeFormula(series, *parsed.formula, last);
    const std::optional<NextDraw> next = nextDraw(*run->lines);
    // Without a next draw there is no kill; nextKillLine still gets the empty optional to word its
    // line.
    const std::optional<FormulaKill> kill = next ? nextKill(series, *parsed.formula, *next, year) : std::nullopt;
    judged.next = toQString(nextKillLine(kill));
    if (kill) {
      judged.nextKilled = kill->killed;
      judged.byZodiac = parsed.formula->kind == FormulaKind::Zodiac;
    }
    judged.run = std::move(run);
    return judged;
  }).then(this, [this, generation](const Judged& judged) {
    // Runs that finish after a newer judge() started are ignored.
    if (generation == generation_) show(judged);
  });
}

void FormulaTab::show(const Judged& judged) {
  if (!judged.error.isEmpty()) {
    // The error is escaped before going into the red span, so it shows exactly as written.
    summary_->setText(QStringLiteral("<span style='color:#c00000'>%1</span>").arg(judged.error.toHtmlEscaped()));
    next_->clear();
    apply_->setEnabled(false);
    drawModel_->setRun(nullptr);
    return;
  }
  drawModel_->setRun(judged.run);
  // The newest draws first in sight, as in the back-test.
  draws_->scrollToBottom();
  // Escaped because the label, left to detect rich text, could read the summary as markup.
  summary_->setText(toQString(formulaSummaryLine(judged.run->result)).toHtmlEscaped());
  next_->setText(judged.next);
  nextKilled_ = judged.nextKilled;
  nextByZodiac_ = judged.byZodiac;
  judgedFormula_ = judged.formula;
  // A kill mask of 0 leaves 应用公式 off.
  apply_->setEnabled(judged.nextKilled != 0);
}

void FormulaTab::loadSaved() {
  saved_->clear();
  saved_->addItem(QStringLiteral("（选一个保存过的公式）"));
  for (const SavedFormula& f : list_.read()) {
    // An item shows the name alone when it equals the formula, otherwise "name：formula"; its data
    // is always the formula.
    saved_->addItem(f.name == f.formula ? f.name : f.name + QStringLiteral("：") + f.formula, f.formula);
    saved_->setItemData(saved_->count() - 1, f.name, kNameRole);
  }
}

void FormulaTab::keepFormula() {
  const QString formula = formulaText();
  // A blank name saves the formula as its own name, so the item shows it once.
  const QString name = savedName_->text().trimmed().isEmpty() ? formula : savedName_->text().trimmed();
  if (!list_.keep({name, formula})) {
    summary_->setText(QStringLiteral("保存公式失败！@_@ 我的公式.txt未能写入。"));
    return;
  }
  savedName_->clear();
  loadSaved();
  // findData picks the first item with this formula, or -1 when there is none.
  saved_->setCurrentIndex(saved_->findData(formula));
}

void FormulaTab::removeFormula() {
  const int index = saved_->currentIndex();
  // 0 is the prompt and -1 an empty box; neither names a saved formula.
  if (index <= 0) return;
  if (!list_.remove(saved_->itemData(index, kNameRole).toString())) summary_->setText(QStringLiteral("删除公式失败！@_@ 我的公式.txt未能写入。"));
  // Reloaded even when the write failed, so the box shows what list_.read() returns.
  loadSaved();
}

}  // namespace zanpo::app
