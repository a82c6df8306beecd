#pragma once
#include <string>

namespace zanpo {

// A local moment, as read from the clock or given by a caller.
struct LocalDateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

// "2015年2月8日9时5分7秒"; the time part shrinks to what is not zero from the
// right: "…9时30分", "…9时", or nothing at midnight.
std::string dateTimeText(const LocalDateTime& t);
// "2015年2月8日".
std::string dateText(int year, int month, int day);

}  // namespace zanpo
