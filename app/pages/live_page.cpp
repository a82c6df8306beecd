/*
 * Lays out three live channels, a home page and a partners page, with an address editor that
 * covers the channel area. The web views are made lazily by createViews, which every handler that
 * touches them calls first. The three buttons follow the mode: while watching only stop is on,
 * while editing none is, and otherwise all are. Addresses are written to the settings under
 * kLiveAddresses.
 */
#include "app/pages/live_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/opened_web_pages.h"
#include "app/widgets/placed.h"
#include "app/widgets/status_note.h"
#include "app/widgets/web_view.h"

namespace zanpo::app {
namespace {

const QString kMarker = QStringLiteral("开奖直播=开");

// The three channels stand one above the other; the home page and the
// address box cover the same area.
constexpr int kLeft = 10, kTop = 10, kChannelWidth = 620, kChannelHeight = 120, kChannelGap = 5;
// The area's height is three channels and two gaps: 3×120 + 2×5 = 370.
constexpr QRect kChannelArea(kLeft, kTop, kChannelWidth, 3 * kChannelHeight + 2 * kChannelGap);
constexpr QRect channelPlace(int i) {
  // Channel i's top is 10 + i×125, giving 10, 135 and 260.
  return {kLeft, kTop + i * (kChannelHeight + kChannelGap), kChannelWidth, kChannelHeight};
}


}  // namespace

LivePage::LivePage(SettingsFile settings, OpenedWebPages& opened, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), opened_(opened) {
  // QRect::right() is left + width − 1 = 629, so the buttons start at 645.
  constexpr int buttonsLeft = kChannelArea.right() + 16;
  watch_ = namedButton("B按钮_现场直播", QStringLiteral("现场直播"), {buttonsLeft, kTop, 130, 34}, this);
  stop_ = namedButton("B按钮_停止直播", QStringLiteral("停止直播"), {buttonsLeft, kTop + 44, 130, 34}, this);
  edit_ = namedButton("B按钮_设置开奖网址", QStringLiteral("设置开奖网址"), {buttonsLeft, kTop + 88, 130, 34}, this);
  connect(watch_, &QPushButton::clicked, this, &LivePage::startWatching);
  connect(stop_, &QPushButton::clicked, this, &LivePage::stopWatching);
  connect(edit_, &QPushButton::clicked, this, &LivePage::editAddresses);

  addressBox_ = new QGroupBox(QStringLiteral("设置开奖网址"), this);
  addressBox_->setObjectName("B分组框");
  addressBox_->setGeometry(kChannelArea);
  for (int i = 0; i < 3; ++i) {
    auto* prompt = new QLabel(QStringLiteral("开奖网址%1：").arg(i + 1), addressBox_);
    prompt->setObjectName(QStringLiteral("B标签%1").arg(i + 1));
    prompt->setGeometry(20, 40 + 50 * i, 80, 28);
    addresses_[i] = new QLineEdit(addressBox_);
    addresses_[i]->setObjectName(QStringLiteral("B编辑框_开奖网址%1").arg(i + 1));
    addresses_[i]->setGeometry(100, 40 + 50 * i, 496, 28);
  }
  connect(namedButton("B按钮_保存", QStringLiteral("保存"), {100, 200, 100, 32}, addressBox_), &QPushButton::clicked, this,
          &LivePage::saveAddresses);
  connect(namedButton("B按钮_关闭", QStringLiteral("关闭"), {210, 200, 100, 32}, addressBox_), &QPushButton::clicked, this,
          &LivePage::closeAddresses);
  note_ = new StatusNote(addressBox_, "B标签_设置开奖网址提示", "B时钟", {320, 200, 276, 32});
  addressBox_->hide();
}

void LivePage::loadAddresses() {
  for (int i = 0; i < 3; ++i) addresses_[i]->setText(settings_.read(settings::kLiveAddresses[i]));
}

void LivePage::createViews() {
  // home_ serves as the created flag, since all views are made together.
  if (home_) return;
  for (int i = 0; i < 3; ++i) channels_[i] = new WebView(QStringLiteral("B超文本浏览框%1").arg(i + 1), channelPlace(i), this);
  home_ = new WebView(QStringLiteral("B超文本浏览框4"), kChannelArea, this);
  // kChannelArea.bottom() is 10 + 370 − 1 = 379, so the partners view starts at 385.
  partners_ = new WebView(QStringLiteral("B超文本浏览框"),
                          {kLeft, kChannelArea.bottom() + 1 + kChannelGap, kChannelWidth, 140}, this);
  // Created after the channels, the home page lies in front of them.
  for (WebView* view : {channels_[0], channels_[1], channels_[2], home_, partners_}) view->show();
}

void LivePage::open() {
  createViews();
  // The marker keeps a later opening from reloading the home and partners pages.
  if (opened_.contains(kMarker)) return;
  const QString server = settings_.server();
  home_->navigate(server + QStringLiteral("/#Zanpo"));
  partners_->navigate(server + QStringLiteral("/soft/HeZuoHuoBan.htm#Zanpo"));
  opened_.add(kMarker);
}

void LivePage::setButtonsEnabled(bool watch, bool stop, bool edit) {
  watch_->setEnabled(watch);
  stop_->setEnabled(stop);
  edit_->setEnabled(edit);
}

// The channels take the addresses as they stand in the boxes, saved or not;
// a channel without one says where it is set rather than stay blank.
void LivePage::startWatching() {
  createViews();
  setButtonsEnabled(false, true, false);
  for (WebView* view : channels_) view->show();
  home_->hide();
  for (int i = 0; i < 3; ++i) {
    const QString typed = addresses_[i]->text();
    // Even an empty address is navigated, and the note is then laid over that channel.
    channels_[i]->navigate(typed);
    if (typed.trimmed().isEmpty())
      channels_[i]->showNote(QStringLiteral("开奖网址%1未设置").arg(i + 1),
                             QStringLiteral("请按右边的“设置开奖网址”，在“开奖网址%1”一栏填入直播网址并按“保存”，"
                                            "再按“现场直播”。")
                                 .arg(i + 1));
  }
}

// Sending the channels to the home page's address ends whatever they played.
void LivePage::stopWatching() {
  createViews();
  home_->show();
  setButtonsEnabled(true, true, true);
  // The channels all take the home page's current address.
  const QString home = home_->address().toString();
  for (WebView* view : channels_) view->navigate(home);
}

void LivePage::editAddresses() {
  createViews();
  addressBox_->show();
  setButtonsEnabled(false, false, false);
  for (WebView* view : channels_) view->hide();
  home_->hide();
  addressBox_->raise();
}

void LivePage::saveAddresses() {
  for (QLineEdit* box : addresses_)
    if (!WebView::navigableAddress(box->text())) {
      box->setFocus();
      return note_->show(QStringLiteral("网址无效！"));
    }
  // Addresses are saved trimmed.
  for (int i = 0; i < 3; ++i) settings_.write(settings::kLiveAddresses[i], addresses_[i]->text().trimmed());
  note_->show(QStringLiteral("保存成功！＾_＾"));
}

void LivePage::closeAddresses() {
  setButtonsEnabled(true, true, true);
  addressBox_->hide();
  home_->show();
  // Lowered as well as hidden, so the box stays behind the web views.
  addressBox_->lower();
}

}  // namespace zanpo::app
