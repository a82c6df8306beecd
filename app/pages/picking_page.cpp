#include "app/pages/picking_page.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <bit>
#include <map>
#include <vector>
#include <utility>

#include "app/colour_value.h"
#include "app/local_now.h"
#include "app/text/text_lines.h"
#include "app/widgets/picture_button.h"
#include "app/widgets/tab_leaves_text_box.h"
#include "app/widgets/web_view.h"
#include "app/widgets/whole_lines_edit.h"
#include "app/widgets/zodiac_button.h"
#include "core/calendar/lunar_date.h"
#include "core/numbers/zodiac.h"
#include "core/picking/board_arrangement.h"
#include "core/picking/filter_table.h"
#include "core/picking/kill_state.h"
#include "core/picking/list_rule.h"
#include "core/picking/picking_report.h"
#include "core/text/number_text.h"
#include "core/version/version_file.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

// Board geometry: twelve columns 42 apart, the zodiac button on top and the
// slot's Numbers below it.
constexpr int kBoardLeft = 20;
constexpr int kColumnPitch = 42;
constexpr int kZodiacTop = 10;
constexpr int kFirstNumberTop = 48;
constexpr int kRowPitch = 38;
constexpr int kRemainingTickMs = 100;

// Below the board, the copy button, the remaining count and 复位 take three
// of four stretches of three columns each. 49, alone in the fifth row, sits
// in the column of slot 01, which the year and the arrangement move: the
// control of its stretch moves to the spare third stretch.
constexpr int kBottomRowTop = 203;
struct BottomRow {
  int copyLeft = 20, remainingLeft = 150, resetLeft = 399;
};
constexpr BottomRow bottomRowBeside(int columnOf49) {
  BottomRow row;
  switch (columnOf49 / 3) {
    case 0: row.copyLeft = 272; break;
    case 1: row.remainingLeft = 276; break;
    case 3: row.resetLeft = 272; break;
    default: break;
  }
  return row;
}

// The text kill group grows with the focus of its text box.
constexpr int kListGroupHeight = 68, kListGroupGrownHeight = 290;
constexpr int kListBoxHeight = 34, kListBoxGrownHeight = 255;
constexpr int kListBoxTop = 22;

// Filter boxes start below the group box caption.
constexpr int kFilterFirstRowTop = 16;
constexpr int kFilterSideMargin = 4;
// Between one caption and the next box, so that each caption reads with its own box.
constexpr int kFilterMinimumGap = 4;

// The year's caption heads the maker's page, level with the zodiac row, so
// that the player sees which year's animals the buttons show; the maker's
// page leaves the bottom row's height below it to the back-test and the
// ledger of picks.
constexpr QRect kYearLabelPlace(526, 10, 243, 24);
constexpr QRect kSoftwarePagePlace(526, 36, 243, 161);
constexpr QRect kBacktestButtonPlace(526, 203, 118, 30);
constexpr QRect kSavePickButtonPlace(651, 203, 118, 30);

// "丙午马年": which year's animals the board shows.
QString yearCaption(int year) {
  return toQString(stemBranchOfYear(year)) + toQString(animalOfYear(year)) + QStringLiteral("年");
}

}  // namespace

PickingPage::PickingPage(KillState& state, QWidget* parent) : QWidget(parent), state_(state) {
  QFont pageFont = font();
  pageFont.setPixelSize(12);
  setFont(pageFont);
  followLook();
  buildBoard();
  buildFilters();
  buildListGroup();

  tick_ = new QTimer(this);
  tick_->setObjectName("A时钟1");
  connect(tick_, &QTimer::timeout, this, [this] {
    refreshRemaining();
    emit ticked();
  });
  tick_->start(kRemainingTickMs);
  showState();
  orderTabs();
}

void PickingPage::buildBoard() {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    auto* button = new ZodiacButton(QStringLiteral("肖%1").arg(toQString(twoDigit(slot))),
                                    toQString(animalOfSlotInYear(slot, state_.year())), this);
    button->resize(kBallSize, kBallSize);
    connect(button, &QAbstractButton::clicked, this, [this, slot] {
      state_.clickZodiac(slot);
      showState();
    });
    zodiacButtons_[slot - 1] = button;
  }
  for (Number n = 1; n <= kNumberCount; ++n) {
    auto* button = new PictureButton(QStringLiteral("H%1").arg(toQString(twoDigit(n))), QRect(0, 0, kBallSize, kBallSize),
                                     [n](ButtonLook, qreal dpr) { return ballPicture(n, dpr); }, this);
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QAbstractButton::clicked, this, [this, n] {
      state_.clickNumber(n);
      showState();
    });
    numberButtons_[n - 1] = button;
  }

  remaining_ = new QLabel(QStringLiteral("号码剩余："), this);
  remaining_->setObjectName("A标签10");
  remaining_->resize(112, 36);
  QFont big = remaining_->font();
  big.setPixelSize(15);
  big.setBold(true);
  remaining_->setFont(big);

  auto* reset = new QPushButton(QStringLiteral("复　位"), this);
  reset->setObjectName("A按钮_复位");
  reset->resize(120, 30);
  resetButton_ = reset;
  connect(reset, &QPushButton::clicked, this, [this] {
    state_.reset();
    showState();
  });

  copyButton_ = new QPushButton(QStringLiteral("复制剩余号码"), this);
  copyButton_->setObjectName("A按钮_复制剩余号码");
  copyButton_->resize(120, 30);
  connect(copyButton_, &QPushButton::clicked, this, &PickingPage::copyResult);

  auto* backtest = new QPushButton(QStringLiteral("回测"), this);
  backtest->setObjectName("A按钮_回测");
  backtest->setGeometry(kBacktestButtonPlace);
  connect(backtest, &QPushButton::clicked, this, &PickingPage::backtestAsked);
  auto* savePick = new QPushButton(QStringLiteral("保存本期"), this);
  savePick->setObjectName("A按钮_保存挑码");
  savePick->setGeometry(kSavePickButtonPlace);
  connect(savePick, &QPushButton::clicked, this, &PickingPage::savePickAsked);

  auto* separator = new QFrame(this);
  separator->setObjectName("A分隔条");
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  separator->setGeometry(20, 238, 748, 4);

  // Holds the place of the maker's software page, which is loaded only once
  // the window has been painted.
  auto* place = new QFrame(this);
  place->setGeometry(kSoftwarePagePlace);
  place->setFrameShape(QFrame::StyledPanel);
  softwarePage_ = place;

  yearLabel_ = new QLabel(yearCaption(state_.year()), this);
  yearLabel_->setObjectName("A标签_生肖年份");
  yearLabel_->setGeometry(kYearLabelPlace);
  yearLabel_->setAlignment(Qt::AlignCenter);
  QFont yearFont = yearLabel_->font();
  yearFont.setPixelSize(16);
  yearFont.setBold(true);
  yearLabel_->setFont(yearFont);

  setArrangement(BoardArrangement::Number);
}

void PickingPage::applyKill(NumberMask killed, bool byZodiac) {
  if (killed == 0) return;
  if (byZodiac) {
    // The animal's button is the slot of its Numbers, which are 12 apart.
    const int slot = (std::countr_zero(killed) - 1) % 12 + 1;
    if (!state_.isDown(slot)) state_.clickZodiac(slot);
  } else {
    for (Number n = 1; n <= kNumberCount; ++n)
      if ((killed & bitOf(n)) != 0) state_.kill(n);
  }
  showState();
  // At once, not at the next tick: the player has just come to the board to
  // see what is left.
  refreshRemaining();
  emit ticked();
}

void PickingPage::loadSoftwarePage(const QString& server) {
  if (qobject_cast<WebView*>(softwarePage_)) return;
  delete softwarePage_;
  auto* view = new WebView(QStringLiteral("A超文本浏览框"), kSoftwarePagePlace, this);
  view->navigate(server + QStringLiteral("/soft/soft.htm#Zanpo") + toQString(kBuildDate));
  view->show();
  softwarePage_ = view;
  orderTabs();
}

void PickingPage::buildFilters() {
  std::array<QGroupBox*, kFilterGroups.size()> groups{};
  for (std::size_t g = 0; g < kFilterGroups.size(); ++g) {
    const FilterGroup& group = kFilterGroups[g];
    auto* box = new QGroupBox(toQString(group.caption), this);
    box->setObjectName(toQString(group.objectName));
    box->setGeometry(group.left, group.top, group.width, group.height);
    // A smaller caption keeps clear of the first row in every look.
    QFont captionFont = font();
    captionFont.setPixelSize(11);
    box->setFont(captionFont);
    groups[g] = box;
  }
  for (std::size_t i = 0; i < kFilterCount; ++i) {
    const FilterSpec& f = kFilters[i];
    auto* box = new QCheckBox(toQString(f.caption), groups[f.group]);
    box->setObjectName(toQString(f.objectName));
    box->setFont(font());
    filterRows_[{f.group, f.row}].push_back(box);
    connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
      state_.setFilter(i, checked);
      showState();
    });
    filterBoxes_[i] = box;
  }
  for (const FilterRowLabel& l : kFilterRowLabels) {
    auto* label = new QLabel(toQString(l.caption), groups[l.group]);
    label->setObjectName(toQString(l.objectName));
    label->setFont(font());
    filterRows_[{l.group, l.row}].push_back(label);
  }
  layFilters();
}

void PickingPage::layFilters() {
  for (const auto& [where, cells] : filterRows_) placeFilterRow(cells, where.first, where.second);
}

// Five filters share 220 pixels in some rows and two rows share 50 in
// others: the standard look's large box and wide gap between box and caption
// would run one caption into the next box, so every look gets the schemes'
// small box (the toolkit still draws it in the standard look). The standard
// look also puts a group's caption above its frame and keeps a margin inside
// it, which leaves a group of 50 pixels room for one row of boxes, not two:
// there the groups get the schemes' frame too, in the toolkit's colours, with
// the caption on its top line.
void PickingPage::followLook() {
  QString sheet = QStringLiteral(
      "QGroupBox > QCheckBox { spacing: 2px; } QGroupBox > QCheckBox::indicator { width: 11px; height: 11px; }");
  if (window()->styleSheet().isEmpty())
    sheet += QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 4px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"
        "QGroupBox[covering=\"true\"] { background: palette(window); }");
  if (styleSheet() != sheet) setStyleSheet(sheet);
}

// The looks measure check boxes and group-box captions differently, so the
// rows are laid again once every control has its new look.
void PickingPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange)
    QMetaObject::invokeMethod(this, [this] {
      followLook();
      layFilters();
    }, Qt::QueuedConnection);
  QWidget::changeEvent(event);
}

// A row's cells share the group box's width evenly; where a caption would not
// fit its share with a clear gap, every cell takes its own width plus an
// equal part of what is left. The first row starts below the caption, which
// the standard look puts above the frame rather than on it.
void PickingPage::placeFilterRow(const std::vector<QWidget*>& cells, int group, int row) {
  const int top = std::max(kFilterFirstRowTop, cells.front()->parentWidget()->contentsRect().top());
  const int inner = kFilterGroups[group].width - 2 * kFilterSideMargin;
  const int share = inner / int(cells.size());
  int natural = 0;
  bool fits = true;
  for (QWidget* w : cells) {
    natural += w->sizeHint().width();
    fits = fits && w->sizeHint().width() + kFilterMinimumGap <= share;
  }
  const int spare = (inner - natural) / int(cells.size());
  int left = kFilterSideMargin;
  for (QWidget* w : cells) {
    const int width = fits ? share : w->sizeHint().width() + spare;
    w->setGeometry(left, top + row * kFilterRowPitch, width, kFilterBoxHeight);
    left += width;
  }
}

void PickingPage::buildListGroup() {
  listGroup_ = new QGroupBox(QStringLiteral("杀码、出码"), this);
  listGroup_->setObjectName("A分组框16");
  listGroup_->setGeometry(472, 245, 296, kListGroupHeight);

  listBox_ = new WholeLinesEdit(toWidgetText(toQString(kListBoxInitialText)), listGroup_);
  listBox_->setObjectName("A编辑框_杀码出码");
  listBox_->setGeometry(6, kListBoxTop, 190, kListBoxHeight);
  listBox_->installEventFilter(this);
  letTabLeave(listBox_);

  killMode_ = new QRadioButton(QStringLiteral("杀码"), listGroup_);
  killMode_->setObjectName("A单选框_杀码");
  killMode_->setGeometry(200, 18, 46, 16);
  killMode_->setChecked(true);
  keepMode_ = new QRadioButton(QStringLiteral("出码"), listGroup_);
  keepMode_->setObjectName("A单选框_出码");
  keepMode_->setGeometry(246, 18, 46, 16);

  accumulate_ = new QCheckBox(QStringLiteral("累计"), listGroup_);
  accumulate_->setObjectName("A选择框_累计");
  accumulate_->setGeometry(200, 40, 46, 16);
  auto* apply = new QPushButton(QStringLiteral("确定"), listGroup_);
  apply->setObjectName("A按钮_确定");
  apply->setGeometry(248, 36, 42, 24);
  connect(apply, &QPushButton::clicked, this, &PickingPage::applyListBox);
}

bool PickingPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listBox_) {
    if (event->type() == QEvent::FocusIn) setListBoxGrown(true);
    if (event->type() == QEvent::FocusOut) setListBoxGrown(false);
  }
  return QWidget::eventFilter(watched, event);
}

void PickingPage::setListBoxGrown(bool grown) {
  listGroup_->resize(listGroup_->width(), grown ? kListGroupGrownHeight : kListGroupHeight);
  listBox_->resize(listBox_->width(), grown ? kListBoxGrownHeight : kListBoxHeight);
  // Grown, it covers the filter groups below it, opaque in every look so that
  // they do not seem live: every look's sheet fills a covering group box.
  listGroup_->setProperty("covering", grown);
  listGroup_->style()->unpolish(listGroup_);
  listGroup_->style()->polish(listGroup_);
  listGroup_->raise();
}

void PickingPage::setArrangement(BoardArrangement arrangement) {
  arrangement_ = arrangement;
  const auto columns = boardColumns(arrangement, state_.year());
  int columnOf49 = 0;
  for (int c = 0; c < kSlotCount; ++c) {
    const int slot = columns[c].slot;
    const int left = kBoardLeft + kColumnPitch * c;
    zodiacButtons_[slot - 1]->move(left, kZodiacTop);
    int row = 0;
    for (Number n : numbersOfSlot(slot)) numberButtons_[n - 1]->move(left, kFirstNumberTop + kRowPitch * row++);
    if (slot == zodiacSlot(kNumberCount)) columnOf49 = c;
  }
  const BottomRow bottom = bottomRowBeside(columnOf49);
  copyButton_->move(bottom.copyLeft, kBottomRowTop);
  remaining_->move(bottom.remainingLeft, kBottomRowTop - 3);
  resetButton_->move(bottom.resetLeft, kBottomRowTop);
  orderTabs();
}

// Tab walks the page as it reads, whatever order the controls were made in
// and wherever the arrangement put them: above the separator the board row
// by row with the buttons under it, then the maker's side; below it the
// group boxes column by column, each in the order of its own controls.
void PickingPage::orderTabs() {
  std::vector<QWidget*> board, side;
  std::vector<QGroupBox*> groups;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* group = qobject_cast<QGroupBox*>(w))
      groups.push_back(group);
    else
      (w->x() < kYearLabelPlace.left() ? board : side).push_back(w);
  }
  const auto byRows = [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  };
  std::sort(board.begin(), board.end(), byRows);
  std::sort(side.begin(), side.end(), byRows);

  // A column is the groups whose left edge lies within its first group.
  std::sort(groups.begin(), groups.end(), [](const QGroupBox* a, const QGroupBox* b) { return a->x() < b->x(); });
  for (auto column = groups.begin(); column != groups.end();) {
    const int right = (*column)->geometry().right();
    const auto end = std::find_if(column, groups.end(), [right](const QGroupBox* g) { return g->x() > right; });
    std::sort(column, end, [](const QGroupBox* a, const QGroupBox* b) { return a->y() < b->y(); });
    column = end;
  }

  std::vector<QWidget*> order = board;
  order.insert(order.end(), side.begin(), side.end());
  for (QGroupBox* group : groups)
    for (QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) order.push_back(w);
  std::erase_if(order, [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == 0; });
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void PickingPage::setYear(int year) {
  state_.setYear(year);
  for (int slot = 1; slot <= kSlotCount; ++slot)
    zodiacButtons_[slot - 1]->setText(toQString(animalOfSlotInYear(slot, year)));
  yearLabel_->setText(yearCaption(year));
  setArrangement(arrangement_);
  showState();
}

void PickingPage::applyListBox() {
  applyList(state_, listBox_->toPlainText().toStdString(),
            killMode_->isChecked() ? ListMode::Kill : ListMode::Keep, accumulate_->isChecked());
  showState();
}

void PickingPage::keepListed(const QString& text) {
  listBox_->setPlainText(toWidgetText(text));
  keepMode_->setChecked(true);
  applyListBox();
}

void PickingPage::copyResult() {
  const std::string report = pickingReport(state_, reportArrangement_, numbersOnly_,
                                           window()->windowTitle().toStdString(), localNow());
  const QString text = QString::fromStdString(report);
  QGuiApplication::clipboard()->setText(text);
  emit resultCopied(text);
}

void PickingPage::showState() {
  for (Number n = 1; n <= kNumberCount; ++n) {
    const bool killed = state_.isKilled(n);
    if (((shownKilled_ & bitOf(n)) != 0) == killed) continue;
    numberButtons_[n - 1]->setPicture([n, killed](ButtonLook, qreal dpr) {
      return killed ? killedPicture(dpr) : ballPicture(n, dpr);
    });
  }
  shownKilled_ = state_.killedMask();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    zodiacButtons_[slot - 1]->setChecked(state_.isDown(slot));
    zodiacButtons_[slot - 1]->setHoverColour(colourOfValue(state_.pointerOverCaptionColour(slot)));
  }
  for (std::size_t i = 0; i < kFilterCount; ++i) filterBoxes_[i]->setChecked(state_.isChecked(i));
}

void PickingPage::refreshRemaining() {
  remaining_->setText(QStringLiteral("号码剩余：%1码").arg(state_.remainingCount()));
}

}  // namespace zanpo::app
