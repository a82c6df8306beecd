#include "core/text/date_time_text.h"

namespace zanpo {

std::string dateText(int year, int month, int day) {
  return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

std::string dateTimeText(const LocalDateTime& t) {
  std::string out = dateText(t.year, t.month, t.day);
  if (t.second != 0)
    out += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "秒";
  else if (t.minute != 0)
    out += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分";
  else if (t.hour != 0)
    out += std::to_string(t.hour) + "时";
  return out;
}

}  // namespace zanpo
