#pragma once
// The statistics of the input "01 02 红双 马" with the bracket option off.
#include <string_view>

namespace zanpo::stats {

inline constexpr std::string_view kWorkedExampleInput = "01 02 红双 马";
inline constexpr std::string_view kWorkedExampleReport =
    "【综合统计】(总次数:１５次)\r\n"
    "〖００次〗03 04 05 06 07 09 10 11 13 15 16 17 19 20 21 22 23 25 27 28 29 31 32 33 35 36 37 39 41 "
    "42 43 44 45 47 48 49  (共３６码)\r\n"
    "〖０１次〗01 08 12 14 18 24 26 30 34 38 40 46  (共１２码)\r\n"
    "〖０３次〗02  (共１码)\r\n"
    "\r\n"
    "【生肖统计】(总次数:１次)\r\n"
    "〖００次〗鼠 牛 虎 兔 龙 蛇 羊 猴 鸡 狗 猪 \r\n"
    "〖０１次〗马 \r\n"
    "\r\n"
    "【半波统计】(总次数:１次)\r\n"
    "〖００次〗红单 蓝单 蓝双 绿单 绿双 \r\n"
    "〖０１次〗红双 \r\n";

}  // namespace zanpo::stats
