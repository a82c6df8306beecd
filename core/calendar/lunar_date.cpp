#include "core/calendar/lunar_date.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace zanpo {
namespace {

constexpr std::array<std::string_view, 60> kStemBranches = {
    "甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申", "癸酉",
    "甲戌", "乙亥", "丙子", "丁丑", "戊寅", "己卯", "庚辰", "辛巳", "壬午", "癸未",
    "甲申", "乙酉", "丙戌", "丁亥", "戊子", "己丑", "庚寅", "辛卯", "壬辰", "癸巳",
    "甲午", "乙未", "丙申", "丁酉", "戊戌", "己亥", "庚子", "辛丑", "壬寅", "癸卯",
    "甲辰", "乙巳", "丙午", "丁未", "戊申", "己酉", "庚戌", "辛亥", "壬子", "癸丑",
    "甲寅", "乙卯", "丙辰", "丁巳", "戊午", "己未", "庚申", "辛酉", "壬戌", "癸亥"};

// By earthly branch: 子 is 鼠, 丑 is 牛, ...
constexpr std::array<std::string_view, 12> kBranchAnimals = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};

constexpr std::array<std::string_view, 12> kMonthNames = {
    "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"};

constexpr std::array<std::string_view, 30> kDayNames = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};

// The published calendar (as the Hong Kong Observatory and the Purple
// Mountain Observatory print it) for the lunar years 1900 to 2099, which
// cover 1901-01-01 to 2099-12-31. ICU's own astronomy misses it in a dozen
// months of that range: a new moon a few minutes from midnight put on the
// wrong day (正月初一 of 1954, 2027 and 2030 among them), and the leap
// month of 1917, 1922 and 1987 one month late. So the range is read from this
// table and ICU computes only the dates beyond it.
//
// One entry a lunar year: bits 0..12 tell the months in order, the leap month
// in its place, 30 days when set and 29 when clear; bits 13..16 the month that
// the leap month follows (0 when there is none); bits 17..22 the day of the
// Gregorian year on which 正月初一 falls, 0 for 1 January.
constexpr int kFirstTableYear = 1900;
constexpr std::uint32_t kLunarYears[] = {
    0x3d16d2, 0x620752, 0x4c0ea5, 0x38b64a, 0x5c064b, 0x440a9b, 0x309556, 0x56056a,  // 1900-1907
    0x400b59, 0x2a5752, 0x500752, 0x3adb25, 0x600b25, 0x480a4b, 0x32b4ab, 0x5802ad,  // 1908-1915
    0x42056b, 0x2c4b69, 0x520da9, 0x3efd92, 0x640e92, 0x4c0d25, 0x36ba4d, 0x5c0a56,  // 1916-1923
    0x4602b6, 0x2e95b5, 0x5606d4, 0x400ea9, 0x2c5e92, 0x500e92, 0x3acd26, 0x5e052b,  // 1924-1931
    0x480a57, 0x32b2b6, 0x580b5a, 0x4406d4, 0x2e6ec9, 0x520749, 0x3cf693, 0x620a93,  // 1932-1939
    0x4c052b, 0x34ca5b, 0x5a0aad, 0x46056a, 0x309b55, 0x560ba4, 0x400b49, 0x2a5a93,  // 1940-1947
    0x500a95, 0x38f52d, 0x5e0536, 0x480aad, 0x34b5aa, 0x5805b2, 0x420da5, 0x2e7d4a,  // 1948-1955
    0x540d4a, 0x3d0a95, 0x600a97, 0x4c0556, 0x36cab5, 0x5a0ad5, 0x4606d2, 0x308ea5,  // 1956-1963
    0x560ea5, 0x40064a, 0x286c97, 0x4e0a9b, 0x3af55a, 0x5e056a, 0x480b69, 0x34b752,  // 1964-1971
    0x5a0b52, 0x420b25, 0x2c964b, 0x520a4b, 0x3d14ab, 0x6002ad, 0x4a056d, 0x36cb69,  // 1972-1979
    0x5c0da9, 0x460d92, 0x309d25, 0x560d25, 0x415a4d, 0x640a56, 0x4e02b6, 0x38c5b5,  // 1980-1987
    0x5e06d5, 0x480ea9, 0x34be92, 0x5a0e92, 0x440d26, 0x2c6a56, 0x500a57, 0x3d14d6,  // 1988-1995
    0x62035a, 0x4a06d5, 0x36b6c9, 0x5c0749, 0x460693, 0x2e952b, 0x54052b, 0x3e0a5b,  // 1996-2003
    0x2a555a, 0x4e056a, 0x38fb55, 0x600ba4, 0x4a0b49, 0x32ba93, 0x580a95, 0x42052d,  // 2004-2011
    0x2c8aad, 0x500ab5, 0x3d35aa, 0x6205d2, 0x4c0da5, 0x36dd4a, 0x5c0d4a, 0x460c95,  // 2012-2019
    0x30952e, 0x540556, 0x3e0ab5, 0x2a55b2, 0x5006d2, 0x38cea5, 0x5e0725, 0x48064b,  // 2020-2027
    0x32ac97, 0x560cab, 0x42055a, 0x2c6ad6, 0x520b69, 0x3d7752, 0x620b52, 0x4c0b25,  // 2028-2035
    0x36da4b, 0x5a0a4b, 0x4404ab, 0x2ea55b, 0x5405ad, 0x3e0b6a, 0x2a5b52, 0x500d92,  // 2036-2043
    0x3afd25, 0x5e0d25, 0x480a55, 0x32b4ad, 0x5804b6, 0x4005b5, 0x2c6daa, 0x520ec9,  // 2044-2051
    0x3f1e92, 0x620e92, 0x4c0d26, 0x36ca56, 0x5a0a57, 0x440556, 0x2e86d5, 0x540755,  // 2052-2059
    0x400749, 0x286e93, 0x4e0693, 0x38f52b, 0x5e052b, 0x460a5b, 0x32b55a, 0x58056a,  // 2060-2067
    0x420b65, 0x2c974a, 0x520b4a, 0x3d1a95, 0x620a95, 0x4a052d, 0x34caad, 0x5a0ab5,  // 2068-2075
    0x4605aa, 0x2e8ba5, 0x540da5, 0x400d4a, 0x2a7c95, 0x4e0c96, 0x38f94e, 0x5e0556,  // 2076-2083
    0x480ab5, 0x32b5b2, 0x5806d2, 0x420ea5, 0x2e8e4a, 0x50068b, 0x3b0c97, 0x6004ab,  // 2084-2091
    0x4a055b, 0x34cad6, 0x5a0b6a, 0x460752, 0x309725, 0x540b45, 0x3e0a8b, 0x28549b,  // 2092-2099
};
constexpr int kLastTableYear = kFirstTableYear + static_cast<int>(std::size(kLunarYears)) - 1;

std::chrono::sys_days newYearOf(int lunarYear) {
  const std::uint32_t entry = kLunarYears[lunarYear - kFirstTableYear];
  return std::chrono::sys_days(std::chrono::year(lunarYear) / 1 / 1) + std::chrono::days(entry >> 17);
}

// The year's 干支 and animal from its place in the 60-year cycle, 0 for 甲子.
void setCyclicYear(LunarDate& lunar, int cycleIndex) {
  lunar.stemBranch = kStemBranches[cycleIndex];
  lunar.animal = kBranchAnimals[cycleIndex % 12];
}

std::optional<LunarDate> fromTable(std::chrono::sys_days date) {
  const int gregorianYear = static_cast<int>(std::chrono::year_month_day(date).year());
  if (gregorianYear < kFirstTableYear || gregorianYear > kLastTableYear + 1) return std::nullopt;
  int lunarYear = gregorianYear;
  if (lunarYear > kLastTableYear || date < newYearOf(lunarYear)) --lunarYear;
  if (lunarYear < kFirstTableYear) return std::nullopt;

  const std::uint32_t entry = kLunarYears[lunarYear - kFirstTableYear];
  const int leapAfter = static_cast<int>((entry >> 13) & 0xF);
  const int monthCount = leapAfter == 0 ? 12 : 13;
  int dayInYear = static_cast<int>((date - newYearOf(lunarYear)).count());
  for (int i = 0; i < monthCount; ++i) {
    const int length = (entry >> i) & 1 ? 30 : 29;
    if (dayInYear < length) {
      LunarDate lunar;
      setCyclicYear(lunar, ((lunarYear - 1984) % 60 + 60) % 60);
      const bool pastLeap = leapAfter != 0 && i >= leapAfter;
      lunar.month = pastLeap ? i : i + 1;
      lunar.leapMonth = leapAfter != 0 && i == leapAfter;
      lunar.day = dayInYear + 1;
      return lunar;
    }
    dayInYear -= length;
  }
  return std::nullopt;  // after the table's last year
}

// Creating the calendar loads locale data and costs far more than one
// conversion: keep one per thread. Its zone is UTC so that midnight UTC of a
// date is that date; the calendar itself does its astronomy at China's UTC+8.
icu::Calendar* chineseCalendar() {
  thread_local const std::unique_ptr<icu::Calendar> calendar = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> c(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("zh@calendar=chinese"), status));
    return U_SUCCESS(status) ? std::move(c) : nullptr;
  }();
  return calendar.get();
}

std::optional<LunarDate> fromIcu(std::chrono::sys_days date) {
  icu::Calendar* calendar = chineseCalendar();
  if (calendar == nullptr) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(static_cast<UDate>(date.time_since_epoch().count()) * U_MILLIS_PER_DAY, status);
  // The year within the 60-year cycle, 1 for 甲子.
  const int cyclicYear = calendar->get(UCAL_YEAR, status);
  LunarDate lunar;
  lunar.month = calendar->get(UCAL_MONTH, status) + 1;
  lunar.leapMonth = calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
  lunar.day = calendar->get(UCAL_DATE, status);
  if (U_FAILURE(status) || cyclicYear < 1 || cyclicYear > 60) return std::nullopt;
  setCyclicYear(lunar, cyclicYear - 1);
  return lunar;
}

std::optional<std::chrono::sys_days> gregorianDay(int year, int month, int day) {
  if (month < 1 || day < 1) return std::nullopt;
  const std::chrono::year_month_day gregorian{std::chrono::year(year),
                                              std::chrono::month(static_cast<unsigned>(month)),
                                              std::chrono::day(static_cast<unsigned>(day))};
  if (!gregorian.ok()) return std::nullopt;
  return std::chrono::sys_days(gregorian);
}

std::optional<LunarDate> lunarDateOf(std::chrono::sys_days date) {
  if (auto lunar = fromTable(date)) return lunar;
  return fromIcu(date);
}

// 正月初一 never falls before 21 January nor after 20 February, so the
// 冬月 and 腊月 of January and February are those of the year before.
int lotteryYearOfLunar(int year, int month, const LunarDate& lunar) {
  return lunar.month >= 11 && month <= 2 ? year - 1 : year;
}

// 正月初一 of a Gregorian year, found from 20 February back month by month:
// one step, or two when 正月 was short or a leap month followed it.
std::optional<std::chrono::sys_days> computeNewYear(int year) {
  std::chrono::sys_days day{std::chrono::year(year) / 2 / 20};
  std::optional<LunarDate> lunar = lunarDateOf(day);
  for (int step = 0; lunar && (lunar->month != 1 || lunar->leapMonth) && step < 2; ++step) {
    day -= std::chrono::days(lunar->day);
    lunar = lunarDateOf(day);
  }
  if (!lunar || lunar->month != 1 || lunar->leapMonth) return std::nullopt;
  return day - std::chrono::days(lunar->day - 1);
}

// Beyond the published table each date costs an astronomical computation of
// tens of microseconds, and a long history has thousands of dates a year:
// the day of 正月初一 is computed once per Gregorian year for the life of the
// program instead.
std::optional<std::chrono::sys_days> computedNewYear(int year) {
  static std::mutex mutex;
  static std::unordered_map<int, std::optional<std::chrono::sys_days>> known;
  {
    const std::lock_guard lock(mutex);
    if (const auto it = known.find(year); it != known.end()) return it->second;
  }
  const auto newYear = computeNewYear(year);
  const std::lock_guard lock(mutex);
  return known.emplace(year, newYear).first->second;
}

}  // namespace

std::optional<LunarDate> lunarDate(int year, int month, int day) {
  const auto date = gregorianDay(year, month, day);
  if (!date) return std::nullopt;
  return lunarDateOf(*date);
}

std::optional<int> lotteryYearOf(int year, int month, int day) {
  const auto date = gregorianDay(year, month, day);
  if (!date) return std::nullopt;
  if (const auto lunar = fromTable(*date)) return lotteryYearOfLunar(year, month, *lunar);
  if (const auto newYear = computedNewYear(year)) return *date >= *newYear ? year : year - 1;
  const auto lunar = fromIcu(*date);
  if (!lunar) return std::nullopt;
  return lotteryYearOfLunar(year, month, *lunar);
}

std::string_view stemBranchOfYear(int year) { return kStemBranches[static_cast<std::size_t>(((year - 1984) % 60 + 60) % 60)]; }

std::string lunarMonthName(int month, bool leapMonth) {
  if (month < 1 || month > 12) return {};
  return std::string(leapMonth ? "闰" : "") + std::string(kMonthNames[month - 1]);
}

std::string_view lunarDayName(int day) { return day >= 1 && day <= 30 ? kDayNames[day - 1] : std::string_view(); }

std::string lunarText(const LunarDate& date) {
  return std::string(date.stemBranch) + "年(" + std::string(date.animal) + ") " +
         lunarMonthName(date.month, date.leapMonth) + std::string(lunarDayName(date.day));
}

}  // namespace zanpo
