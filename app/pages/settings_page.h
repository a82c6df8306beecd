#pragma once
// Page 软件设置: the live settings of the run. Its boxes take effect when
// clicked; 保　存 writes them to the settings file and 恢复为默认设置 writes
// the defaults. MainWindow applies what the page asks for (always on top,
// style, board arrangement) to the window and the picking page.
#include <QWidget>
#include <array>
#include <optional>

#include "core/picking/board_arrangement.h"
#include "io/settings_file.h"

class QCheckBox;
class QSpinBox;

namespace zanpo::app {

class StatusNote;

class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  // The settings file's absence makes the load a first start.
  SettingsPage(SettingsFile settings, QWidget* parent);

  // The settings load of start-up: on a first start the defaults are written
  // and only the blue style is applied.
  void load();
  // The style that the load will choose, for a window that takes it on
  // before its controls are made and so styles each of them once.
  static int savedStyle(const SettingsFile& settings);
  bool alwaysOnTop() const;
  // 统计时过滤括号内容, which every statistics run reads.
  bool removesBrackets() const;
  // 开奖记录显示详细项目 as loaded: the record grids' column count for the run.
  bool showsRecordDetail() const;
  // 生肖年份: the chosen lottery year, or nullopt for 自动 (follow today).
  std::optional<int> chosenYear() const;
  // The lottery year the window works in, where leaving 自动 lands: under
  // 自动 it is today's.
  void setYearInForce(int year);

 signals:
  void alwaysOnTopChanged(bool on);
  void styleChosen(int style);
  void arrangementChosen(BoardArrangement arrangement);
  void numbersOnlyChanged(bool numbersOnly);
  void reportArrangementChanged(BoardArrangement arrangement);
  // 0 for 自动.
  void zodiacYearChosen(int year);

 private:
  void clickStyle(int style, bool nowChecked);
  void checkOnlyStyle(int style);
  void showArrangement(BoardArrangement arrangement);
  void save();
  void restoreDefaults();
  void showDefaults();
  QCheckBox* box(const char* name) const;

  SettingsFile settings_;
  std::array<QCheckBox*, 4> styleBoxes_{};
  QSpinBox* yearBox_ = nullptr;
  QCheckBox* automaticYearBox_ = nullptr;
  int yearInForce_ = 0;
  StatusNote* note_;
};

}  // namespace zanpo::app
