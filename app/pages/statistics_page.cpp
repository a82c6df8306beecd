#include "app/pages/statistics_page.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QtConcurrent/QtConcurrentRun>
#include <vector>

#include "app/local_now.h"
#include "app/text/text_lines.h"
#include "app/widgets/read_only_text.h"
#include "app/widgets/status_note.h"
#include "app/widgets/tab_leaves_text_box.h"
#include "core/numbers/category_table.h"
#include "core/site.h"
#include "core/stats/statistics_families.h"
#include "core/stats/statistics_run.h"
#include "core/text/number_text.h"
#include "core/tooltips/tooltips.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

// The category block, row by row.
constexpr std::string_view kCategoryRows[] = {
    "红 绿 蓝 单 大",           "红单 绿单 蓝单 双 小",           "红双 绿双 蓝双 大单 小单",
    "合单 合双 大尾 小尾 大双 小双", "合大 合小 1合 2合 3合",          "4合 5合 6合 7合 8合",
    "9合 10合 11合 12合 13合",   "0头 1头 2头 3头 4头",            "0头单 1头单 2头单 3头单 4头单",
    "0头双 1头双 2头双 3头双 4头双", "0合尾 1合尾 2合尾 3合尾 4合尾", "5合尾 6合尾 7合尾 8合尾 9合尾",
    "3余0 3余1 3余2 4余0 4余1",  "4余2 4余3 6余0 6余1 6余2",       "6余3 6余4 6余5 7余0 7余1",
};

// The other block: two zodiac rows, seven rows of seven Numbers, the range
// row (its controls first, then these names) and the rows below it.
constexpr std::string_view kZodiacRows[] = {"鼠 牛 虎 兔 龙 蛇", "马 羊 猴 鸡 狗 猪"};
constexpr int kNumberRows = 7;
constexpr std::string_view kRangeRowNames = "1段 2段";
constexpr std::string_view kRowsBelowRange[] = {
    "3段 4段 5段 6段 7段", "金 木 水 火 土", "0尾 1尾 2尾 3尾 4尾", "5尾 6尾 7尾 8尾 9尾", "7余2 7余3 7余4 7余5 7余6",
};

// Geometry of the 790 x 543 page: the boxes on the left, the two blocks of
// fifteen rows on the right, the command rows below the blocks.
constexpr int kMargin = 10;
constexpr int kBoxWidth = 286;
constexpr int kInputTop = 26, kInputHeight = 230;
constexpr int kReportTop = 298, kReportHeight = 236;
// The note stands centred in the gap between the boxes.
constexpr QRect kNotePlace(kMargin, kInputTop + kInputHeight + 2, kBoxWidth, 18);
constexpr int kCategoryLeft = 306, kCategoryWidth = 242;
constexpr int kZodiacLeft = 556, kZodiacWidth = 224;
constexpr int kBlockTop = 8;
constexpr int kRowPitch = 29;
constexpr int kButtonHeight = 27;
constexpr int kCellGap = 2;
constexpr int kCommandTop = 454, kCommandPitch = 42, kCommandHeight = 34;

QString rangeEnd(const QString& text) { return text.size() == 1 ? QLatin1Char('0') + text : text; }

// What 段 appends for the two ends: each Number from the first to the last
// once, in that direction. Empty, with the refusal to post, for bad ends.
struct RangeText {
  QString text;
  QString refusal;
};

RangeText rangeText(const QString& first, const QString& last) {
  if (first.isEmpty() || last.isEmpty()) return {{}, QStringLiteral("请输入段数 --->")};
  const int a = first.toInt(), b = last.toInt();
  if (a == b || a < 1 || a > kNumberCount || b < 1 || b > kNumberCount)
    return {{}, QStringLiteral("请输入正确的段数 --->")};
  QString text = rangeEnd(first) + QLatin1Char(' ');
  const int step = a < b ? 1 : -1;
  for (int n = a + step; n != b; n += step) text += toQString(twoDigit(n)) + QLatin1Char(' ');
  return {text + rangeEnd(last) + QLatin1Char(' '), {}};
}

// Spreads a row of controls evenly over a block's width.
void placeRow(const std::vector<QWidget*>& cells, int left, int width, int row) {
  const int count = int(cells.size());
  for (int i = 0; i < count; ++i) {
    const int x = left + width * i / count;
    const int next = left + width * (i + 1) / count;
    cells[i]->setGeometry(x, kBlockTop + row * kRowPitch, next - x - kCellGap, kButtonHeight);
  }
}

// The box's text as the core counts it; converting a large text takes a
// while, so the worker does it too.
std::string countInput(const QString& input, bool removeBrackets, int year) {
  return stats::runStatistics(toFileText(input).toStdString(), removeBrackets, year);
}

}  // namespace

StatisticsPage::StatisticsPage(std::function<bool()> removesBrackets, std::function<int()> year, QWidget* parent)
    : QWidget(parent), removesBrackets_(std::move(removesBrackets)), year_(std::move(year)) {
  QFont pageFont = font();
  pageFont.setPixelSize(12);
  setFont(pageFont);
  buildBoxes();
  buildAppendButtons();
  buildCommandButtons();

  note_ = new StatusNote(this, "T标签_统计器提示", "T时钟", kNotePlace);
  note_->label()->setText(QStringLiteral("请输入段数 --->"));
  note_->label()->setAlignment(Qt::AlignCenter);

  backgroundRun_ = new QFutureWatcher<std::string>(this);
  connect(backgroundRun_, &QFutureWatcherBase::finished, this, [this] {
    showReport(backgroundRun_->result());
    runButton_->setEnabled(true);
  });
}

void StatisticsPage::buildBoxes() {
  auto* inputLabel = new QLabel(QStringLiteral("统计数据："), this);
  inputLabel->setObjectName("T标签2");
  inputLabel->setGeometry(kMargin, 6, kBoxWidth, 18);
  input_ = new QPlainTextEdit(this);
  input_->setObjectName("T编辑框_统计内容框");
  input_->setGeometry(kMargin, kInputTop, kBoxWidth, kInputHeight);
  letTabLeave(input_);

  auto* reportLabel = new QLabel(QStringLiteral("统计结果："), this);
  reportLabel->setObjectName("T标签3");
  reportLabel->setGeometry(kMargin, kReportTop - 20, kBoxWidth, 18);
  report_ = new QPlainTextEdit(this);
  report_->setObjectName("T编辑框_统计结果框");
  report_->setGeometry(kMargin, kReportTop, kBoxWidth, kReportHeight);
  makeReadOnly(report_);
  for (QPlainTextEdit* box : {input_, report_}) box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QPushButton* StatisticsPage::appendButton(const QString& objectName, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(objectName);
  connect(button, &QPushButton::clicked, this, [this, caption] { appendToInput(caption + QLatin1Char(' ')); });
  return button;
}

void StatisticsPage::buildAppendButtons() {
  const auto nameButtons = [this](std::string_view row) {
    std::vector<QWidget*> cells;
    for (std::string_view name : stats::words(row))
      cells.push_back(appendButton(toQString(statisticsButtonName(CategoryTable::ofYear(year_()).at(name))), toQString(name)));
    return cells;
  };
  int row = 0;
  for (std::string_view names : kCategoryRows) placeRow(nameButtons(names), kCategoryLeft, kCategoryWidth, row++);

  row = 0;
  for (std::string_view names : kZodiacRows) placeRow(nameButtons(names), kZodiacLeft, kZodiacWidth, row++);
  for (int r = 0; r < kNumberRows; ++r) {
    std::vector<QWidget*> cells;
    for (Number n = r * kNumberRows + 1; n <= (r + 1) * kNumberRows; ++n)
      cells.push_back(appendButton(QStringLiteral("T按钮%1").arg(n), toQString(twoDigit(n))));
    placeRow(cells, kZodiacLeft, kZodiacWidth, row++);
  }

  const auto rangeBox = [this](const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(2);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
  };
  rangeFirst_ = rangeBox("T编辑框_段数1");
  auto* to = new QLabel(QStringLiteral("至"), this);
  to->setObjectName("T标签1");
  to->setAlignment(Qt::AlignCenter);
  rangeLast_ = rangeBox("T编辑框_段数2");
  auto* range = new QPushButton(QStringLiteral("段"), this);
  range->setObjectName("T按钮_段");
  connect(range, &QPushButton::clicked, this, &StatisticsPage::appendRange);
  std::vector<QWidget*> rangeRow = {rangeFirst_, to, rangeLast_, range};
  for (QWidget* name : nameButtons(kRangeRowNames)) rangeRow.push_back(name);
  placeRow(rangeRow, kZodiacLeft, kZodiacWidth, row++);

  for (std::string_view names : kRowsBelowRange) placeRow(nameButtons(names), kZodiacLeft, kZodiacWidth, row++);
}

void StatisticsPage::buildCommandButtons() {
  const auto command = [this](const char* name, const QString& caption, int left, int row, int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(left, kCommandTop + row * kCommandPitch, width, kCommandHeight);
    return button;
  };
  constexpr int kWide = 200, kNarrow = 44;
  constexpr int kSecondLeft = kCategoryLeft + kWide + 8;
  constexpr int kNarrowLeft = kZodiacLeft + kZodiacWidth - kCellGap - kNarrow;
  constexpr int kSecondWidth = kNarrowLeft - 8 - kSecondLeft;

  connect(command("T按钮_复制统计结果", QStringLiteral("复制统计结果"), kCategoryLeft, 0, kWide), &QPushButton::clicked,
          this, [this] {
            const std::optional<QString> text = copiedReport();
            if (!text) return;
            QGuiApplication::clipboard()->setText(*text);
            note_->show(QStringLiteral("统计结果已经复制到剪贴板。"));
          });
  connect(command("T按钮_复制统计结果到备忘录", QStringLiteral("复制统计结果到备忘录"), kCategoryLeft, 1, kWide),
          &QPushButton::clicked, this, [this] {
            if (const std::optional<QString> text = copiedReport()) emit reportToMemo(*text);
          });
  connect(command("T按钮_清空", QStringLiteral("清 空"), kSecondLeft, 0, kSecondWidth), &QPushButton::clicked, this,
          [this] {
            input_->clear();
            report_->clear();
          });
  runButton_ = command("T按钮_统计", QStringLiteral("统　计"), kSecondLeft, 1, kSecondWidth);
  connect(runButton_, &QPushButton::clicked, this, &StatisticsPage::runStatistics);
  connect(command("T按钮_清空上", QStringLiteral("上"), kNarrowLeft, 0, kNarrow), &QPushButton::clicked, input_,
          &QPlainTextEdit::clear);
  connect(command("T按钮_清空下", QStringLiteral("下"), kNarrowLeft, 1, kNarrow), &QPushButton::clicked, report_,
          &QPlainTextEdit::clear);
}

// At the very end whatever the caret or selection, with the end in view.
void StatisticsPage::appendToInput(const QString& text) {
  QTextCursor end = input_->textCursor();
  end.movePosition(QTextCursor::End);
  end.insertText(text);
  input_->setTextCursor(end);
  input_->ensureCursorVisible();
}

void StatisticsPage::appendRange() {
  const RangeText range = rangeText(rangeFirst_->text(), rangeLast_->text());
  if (range.text.isEmpty()) {
    QApplication::beep();
    note_->show(range.refusal);
    rangeFirst_->setFocus();
    return;
  }
  appendToInput(range.text);
}

void StatisticsPage::runStatistics() {
  const QString input = input_->toPlainText();
  const bool removeBrackets = removesBrackets_();
  const int year = year_();
  if (input.size() < kBackgroundRunLength) {
    showReport(countInput(input, removeBrackets, year));
    return;
  }
  // Off until the report is shown, so that runs never overlap.
  runButton_->setEnabled(false);
  backgroundRun_->setFuture(QtConcurrent::run(&countInput, input, removeBrackets, year));
}

void StatisticsPage::showReport(const std::string& report) {
  report_->setPlainText(toWidgetText(QString::fromStdString(report)));
}

std::optional<QString> StatisticsPage::copiedReport() {
  if (report_->document()->isEmpty()) {
    note_->show(QStringLiteral("请先进行统计。"));
    return std::nullopt;
  }
  return QStringLiteral("\r\n%1\r\n%2\r\n\r\n%3\r\n\r\n【%4】\r\n")
      .arg(window()->windowTitle(), toQString(site::kSignature), toFileText(report_->toPlainText()),
           QString::fromStdString(dateTimeText(localNow())));
}

}  // namespace zanpo::app
