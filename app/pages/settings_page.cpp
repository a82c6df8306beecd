#include "app/pages/settings_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <functional>

#include "app/skins.h"
#include "app/widgets/placed.h"
#include "app/widgets/status_note.h"
#include "core/site.h"
#include "core/version/version_file.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {


// The option boxes that are saved as booleans, in the order they are written
// after 风格 and 排列, with the state that restoring the defaults gives them.
struct OptionBox {
  const char* name;
  const settings::Key& key;
  bool byDefault;
};
constexpr OptionBox kOptionBoxes[] = {
    {"F选择框_挑码结果只显示号码", settings::kNumbersOnly, false},
    {"F选择框_开奖记录显示详细项目", settings::kRecordDetail, false},
    {"F选择框_统计时过滤括号内容", settings::kRemoveBrackets, true},
};

constexpr const char* kOnTopBox = "F选择框_窗口置顶";

// 生肖年份: 自动 or a year of this range. The spin box shows 自动 at the value
// just below it.
const QString kAutomaticYear = QString::fromUtf8(settings::kZodiacYear.byDefault);
constexpr int kFirstChosenYear = 1901;
constexpr int kLastChosenYear = 2099;
constexpr int kAutomaticValue = kFirstChosenYear - 1;
constexpr const char* kAutomaticYearBox = "F选择框_生肖年份自动";

// A player who leaves 自动 by a step up wants a year near the one in force,
// not the first year of the range, 125 steps below it.
class YearBox : public QSpinBox {
 public:
  YearBox(std::function<int()> yearInForce, QWidget* parent)
      : QSpinBox(parent), yearInForce_(std::move(yearInForce)) {}

  void stepBy(int steps) override {
    if (value() == kAutomaticValue && steps > 0)
      setValue(yearInForce_());
    else
      QSpinBox::stepBy(steps);
  }

 private:
  std::function<int()> yearInForce_;
};

// A stored year that is not a year of the range reads as 自动.
std::optional<int> yearNamed(const QString& value) {
  bool isNumber = false;
  const int year = value.toInt(&isNumber);
  if (!isNumber || year < kFirstChosenYear || year > kLastChosenYear) return std::nullopt;
  return year;
}
constexpr const char* kZodiacArrangementBox = "F选择框_挑码面版排列1";
constexpr const char* kNumberArrangementBox = "F选择框_挑码面版排列2";

QCheckBox* checkBox(const char* name, const QString& caption, const QRect& place, QWidget* parent) {
  return placed<QCheckBox>(name, place, parent, caption);
}

QGroupBox* group(const char* name, const QString& caption, const QRect& place, QWidget* parent) {
  return placed<QGroupBox>(name, place, parent, caption);
}

// The style a saved 风格 names: the standard one when empty, none (-1) when
// the name is unknown.
int styleNamed(const QString& name) {
  if (name.isEmpty()) return kStandardStyle;
  for (int s = 0; s < int(kStyles.size()); ++s)
    if (name == QString::fromUtf8(kStyles[s].settingsValue)) return s;
  return -1;
}

}  // namespace

int SettingsPage::savedStyle(const SettingsFile& settings) {
  if (!settings.exists()) return kBlueStyle;
  const int named = styleNamed(settings.read(settings::kStyle));
  return named >= 0 ? named : kStandardStyle;
}

SettingsPage::SettingsPage(SettingsFile settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)) {
  connect(checkBox(kOnTopBox, QStringLiteral("窗口置顶"), {30, 20, 120, 20}, this), &QCheckBox::clicked, this,
          &SettingsPage::alwaysOnTopChanged);

  const QString automaticTip = QStringLiteral("自动：按今天的农历年份（正月初一换年）");
  placed<QLabel>("F标签_生肖年份", QRect(190, 20, 70, 20), this, QStringLiteral("生肖年份"));
  yearBox_ = placed<YearBox>("F微调框_生肖年份", QRect(260, 18, 110, 24), this, [this] { return yearInForce_; });
  yearBox_->setRange(kAutomaticValue, kLastChosenYear);
  yearBox_->setSpecialValueText(kAutomaticYear);
  yearBox_->setToolTip(automaticTip);
  automaticYearBox_ = checkBox(kAutomaticYearBox, QStringLiteral("自动（跟随农历年）"), {190, 46, 180, 20}, this);
  automaticYearBox_->setToolTip(automaticTip);
  connect(automaticYearBox_, &QCheckBox::clicked, this,
          [this](bool checked) { yearBox_->setValue(checked ? kAutomaticValue : yearInForce_); });
  connect(yearBox_, &QSpinBox::valueChanged, this, [this](int value) {
    automaticYearBox_->setChecked(value == kAutomaticValue);
    emit zodiacYearChosen(value == kAutomaticValue ? 0 : value);
  });

  QGroupBox* styles = group("F分组框2", QStringLiteral("软件风格"), {30, 76, 340, 56}, this);
  for (int s = 0; s < int(kStyles.size()); ++s) {
    styleBoxes_[s] = checkBox(kStyles[s].box, QString::fromUtf8(kStyles[s].caption), {12 + 80 * s, 24, 78, 20}, styles);
    connect(styleBoxes_[s], &QCheckBox::clicked, this, [this, s](bool checked) { clickStyle(s, checked); });
  }

  QGroupBox* board = group("F分组框3", QStringLiteral("挑码面版排列方式"), {30, 142, 340, 92}, this);
  QCheckBox* zodiacBox =
      checkBox(kZodiacArrangementBox, QStringLiteral("挑码面版按“鼠牛虎兔龙蛇”排列"), {12, 22, 310, 20}, board);
  connect(zodiacBox, &QCheckBox::clicked, this, [this](bool checked) {
    showArrangement(checked ? BoardArrangement::Zodiac : BoardArrangement::Number);
  });
  connect(zodiacBox, &QCheckBox::toggled, this, [this](bool checked) {
    emit reportArrangementChanged(checked ? BoardArrangement::Zodiac : BoardArrangement::Number);
  });
  connect(checkBox(kNumberArrangementBox, QStringLiteral("挑码面版按“010203040506”排列"), {12, 44, 310, 20}, board),
          &QCheckBox::clicked, this, [this](bool checked) {
            showArrangement(checked ? BoardArrangement::Number : BoardArrangement::Zodiac);
          });
  connect(checkBox(kOptionBoxes[0].name, QStringLiteral("挑码结果只显示号码"), {12, 66, 310, 20}, board),
          &QCheckBox::toggled, this, &SettingsPage::numbersOnlyChanged);

  QGroupBox* others = group("F分组框4", QStringLiteral("开奖记录、统计器"), {30, 244, 340, 70}, this);
  checkBox(kOptionBoxes[2].name, QStringLiteral("统计时过滤括号内容"), {12, 22, 310, 20}, others);
  checkBox(kOptionBoxes[1].name, QStringLiteral("开奖记录显示详细项目"), {12, 44, 310, 20}, others);

  QGroupBox* about = group("F分组框1", QStringLiteral("软件信息"), {400, 20, 360, 294}, this);
  auto* info = new QLabel(about);
  info->setGeometry(14, 26, 332, 230);
  info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info->setWordWrap(true);
  info->setTextFormat(Qt::RichText);
  info->setOpenExternalLinks(true);
  const QString server = toQString(site::kDefaultServer);
  info->setText(QStringLiteral("软件版本：2015 build %1<br><br>%2<br><br>%3<br><br><a href=\"%4\">访问官方网站</a>")
                    .arg(toQString(kBuildDate),
                         toQString(site::kSignature),
                         // one pair a line, so that the label does not wrap inside one
                         toQString(site::kContactLine).replace(QStringLiteral("　"), QStringLiteral("<br>")), server));

  auto* saveButton = new QPushButton(QStringLiteral("保　存"), this);
  saveButton->setObjectName("F按钮_保存");
  saveButton->setGeometry(30, 332, 120, 30);
  connect(saveButton, &QPushButton::clicked, this, &SettingsPage::save);
  auto* defaults = new QPushButton(QStringLiteral("恢复为默认设置"), this);
  defaults->setObjectName("F按钮_恢复为默认设置");
  defaults->setGeometry(170, 332, 140, 30);
  connect(defaults, &QPushButton::clicked, this, &SettingsPage::restoreDefaults);
  note_ = new StatusNote(this, "F标签_软件设置提示", "F时钟", {330, 332, 430, 30});

  // How the page stands before the settings are read.
  showDefaults();
  box(kOptionBoxes[2].name)->setChecked(false);
}

QCheckBox* SettingsPage::box(const char* name) const { return findChild<QCheckBox*>(QString::fromUtf8(name)); }

bool SettingsPage::alwaysOnTop() const { return box(kOnTopBox)->isChecked(); }

bool SettingsPage::removesBrackets() const { return box(kOptionBoxes[2].name)->isChecked(); }

bool SettingsPage::showsRecordDetail() const { return box(kOptionBoxes[1].name)->isChecked(); }

std::optional<int> SettingsPage::chosenYear() const {
  if (yearBox_->value() == kAutomaticValue) return std::nullopt;
  return yearBox_->value();
}

void SettingsPage::checkOnlyStyle(int style) {
  for (int s = 0; s < int(styleBoxes_.size()); ++s) styleBoxes_[s]->setChecked(s == style);
}

void SettingsPage::clickStyle(int style, bool nowChecked) {
  // Clicking the style in use moves on round the ring, so one is always chosen.
  const int chosen = nowChecked ? style : (style + 1) % int(styleBoxes_.size());
  checkOnlyStyle(chosen);
  emit styleChosen(chosen);
}

void SettingsPage::showArrangement(BoardArrangement arrangement) {
  const bool zodiac = arrangement == BoardArrangement::Zodiac;
  box(kZodiacArrangementBox)->setChecked(zodiac);
  box(kNumberArrangementBox)->setChecked(!zodiac);
  emit arrangementChosen(arrangement);
}

void SettingsPage::load() {
  if (!settings_.exists()) {
    // A first start: the defaults reach the file now and the window from the
    // next start on, except the style.
    settings_.restoreDefaults();
    showDefaults();
    emit styleChosen(kBlueStyle);
    return;
  }
  const bool onTop = settings_.readBool(settings::kOnTop);
  box(kOnTopBox)->setChecked(onTop);
  emit alwaysOnTopChanged(onTop);

  // An unknown style name leaves the boxes alone and the standard look on.
  const int chosen = styleNamed(settings_.read(settings::kStyle));
  if (chosen >= 0) checkOnlyStyle(chosen);
  emit styleChosen(chosen >= 0 ? chosen : kStandardStyle);

  showArrangement(settings_.read(settings::kArrangement) == QStringLiteral("生肖")
                      ? BoardArrangement::Zodiac
                      : BoardArrangement::Number);
  for (const OptionBox& option : kOptionBoxes)
    box(option.name)->setChecked(settings_.readBool(option.key));
  yearBox_->setValue(yearNamed(settings_.read(settings::kZodiacYear)).value_or(kAutomaticValue));
}

void SettingsPage::save() {
  bool saved = settings_.writeBool(settings::kOnTop, alwaysOnTop());
  for (int s = 0; s < int(kStyles.size()); ++s)
    if (styleBoxes_[s]->isChecked())
      saved &= settings_.write(settings::kStyle, QString::fromUtf8(kStyles[s].settingsValue));
  if (box(kZodiacArrangementBox)->isChecked())
    saved &= settings_.write(settings::kArrangement, QStringLiteral("生肖"));
  if (box(kNumberArrangementBox)->isChecked())
    saved &= settings_.write(settings::kArrangement, QStringLiteral("号码"));
  for (const OptionBox& option : kOptionBoxes)
    saved &= settings_.writeBool(option.key,
                                 box(option.name)->isChecked());
  const std::optional<int> year = chosenYear();
  saved &= settings_.write(settings::kZodiacYear, year ? QString::number(*year) : kAutomaticYear);
  note_->show(saved ? QStringLiteral("保存成功！＾_＾") : QStringLiteral("保存失败！@_@ 请重新进行保存！"));
}

void SettingsPage::restoreDefaults() {
  // A chosen year would otherwise outlive the defaults in the file.
  const bool saved = settings_.restoreDefaults() && settings_.write(settings::kZodiacYear, kAutomaticYear);
  showDefaults();
  note_->show(saved ? QStringLiteral("恢复成默认设置成功！＾_＾") : QStringLiteral("保存失败！@_@ 请重新进行保存！"));
}

// Only the boxes: the style, the always-on-top state and the arrangement in
// use stay until the boxes are clicked or the program starts again.
void SettingsPage::showDefaults() {
  box(kOnTopBox)->setChecked(true);
  checkOnlyStyle(kBlueStyle);
  box(kZodiacArrangementBox)->setChecked(false);
  box(kNumberArrangementBox)->setChecked(true);
  for (const OptionBox& option : kOptionBoxes) box(option.name)->setChecked(option.byDefault);
  // Like the boxes above, only shown: the year in use stays until the box is
  // changed or the program starts again.
  const QSignalBlocker quiet(yearBox_);
  yearBox_->setValue(kAutomaticValue);
  automaticYearBox_->setChecked(true);
}

void SettingsPage::setYearInForce(int year) { yearInForce_ = year; }

}  // namespace zanpo::app
