#pragma once
// Which navigation button is checked, which page is shown and what the page
// title label says. Plain state so that it can be driven without a window;
// MainWindow only mirrors it onto the buttons, the page area and AA标签.
#include <array>
#include <string_view>

namespace zanpo::app {

struct NavigationEntry {
  std::string_view button;        // objectName of the navigation button
  std::string_view pageName;      // what AA标签 shows for it
  std::string_view focusControl;  // receives the keyboard focus; empty: none
};

inline constexpr int kNavigationButtonCount = 9;
inline constexpr int kPageCount = 10;  // the update page has no button
inline constexpr int kMemoButton = 5;
inline constexpr int kRecordsButton = 6;

// Button k (1..9) shows page k - 1.
inline constexpr std::array<NavigationEntry, kNavigationButtonCount> kNavigationTable = {{
    {"图形按钮1_首页", "首页", "H01"},
    {"图形按钮2_统计器", "统计器", "T编辑框_统计内容框"},
    {"图形按钮3_分析预测", "分析预测", "C编辑框_分析结果"},
    {"图形按钮4_开奖直播", "开奖直播", ""},
    {"图形按钮5_备忘录", "备忘录", "D编辑框"},
    {"图形按钮6_开奖记录", "开奖记录", ""},
    {"图形按钮7_号码属性", "号码属性", ""},
    {"图形按钮8_软件设置", "软件设置", "F分组框1"},
    {"图形按钮9_帮助", "帮助", ""},
}};

// The buttons stand 49 pixels apart from left 10; the title label sits under
// the button whose name it shows.
constexpr int navigationButtonLeft(int k) { return 10 + 49 * (k - 1); }
const NavigationEntry& navigationEntry(int k);

class Navigation {
 public:
  // Each returns false when the navigation is disabled and nothing changed.
  bool showPage(int k);
  bool pointerOver(int k);

  void selectPageIndex(int index) { page_ = index; }
  void setChecked(int k, bool checked) { checked_[k - 1] = checked; }
  // The title follows the highest checked button; with none checked it stays.
  void refreshTitle();
  void setEnabled(bool enabled) { enabled_ = enabled; }

  bool isChecked(int k) const { return checked_[k - 1]; }
  int pageIndex() const { return page_; }
  std::string_view title() const { return navigationEntry(titleButton_).pageName; }
  int titleLeft() const { return navigationButtonLeft(titleButton_); }
  bool enabled() const { return enabled_; }

 private:
  std::array<bool, kNavigationButtonCount> checked_{true};
  int page_ = 0;
  int titleButton_ = 1;
  bool enabled_ = true;
};

}  // namespace zanpo::app
