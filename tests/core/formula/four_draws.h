#pragma once
// Four draws on either side of 正月初一 of 2015 (19 February): the first
// three fall in the lottery year 2014 (马 in slot 01), the last in 2015
// (羊 in slot 01).
#include "core/records/record_file.h"
#include "tests/support/record_lines_of.h"

namespace zanpo::test {

inline const RecordLines& fourDraws() {
  static const RecordLines lines = recordLinesOf({
      "2015015 20150207 03 11 24 35 42 08 17 鸡 火",  // sum 140
      "2015016 20150210 09 21 30 44 02 15 26 猪 土",  // sum 147
      "2015017 20150214 07 19 28 33 46 12 25 马 金",  // sum 170
      "2015018 20150221 04 16 27 38 49 10 33 龙 水",
  });
  return lines;
}

}  // namespace zanpo::test
