#pragma once
// The four looks of the window: the toolkit's standard look and three colour
// schemes of our own, each a style sheet over the whole window.
#include <QString>
#include <array>

class QApplication;
class QWidget;

namespace zanpo::app {

struct StyleEntry {
  const char* settingsValue;  // "软件设置参数"/"风格"
  const char* box;            // its check box on the settings page
  const char* caption;
};

// Indexed by style number; the ring of the style boxes runs in this order.
inline constexpr std::array<StyleEntry, 4> kStyles = {{
    {"标准", "F选择框_标准", "标准"},
    {"蓝色", "F选择框_蓝色风格", "蓝色风格"},
    {"绿色", "F选择框_绿色风格", "绿色风格"},
    {"银色", "F选择框_银色风格", "银色风格"},
}};
inline constexpr int kStandardStyle = 0;
inline constexpr int kBlueStyle = 1;

// Empty for the standard look.
QString styleSheetOf(int style);
void applyStyle(QWidget* window, int style);

// The toolkit's scroll bar draws a white handle on a pale groove that hardly
// shows; in every look the program's handle is a clear grey.
void useVisibleScrollBars(QApplication& app);

}  // namespace zanpo::app
