#pragma once
// A player's table of draws in the layout spreadsheets most often have:
// "期数,日期,平码1,…,平码6,特码", then one row per draw such as
// "2021072,2021-07-03,7,17,24,35,37,45,12", rows ending in CR LF.
#include <string>

#include "core/records/record_file.h"

namespace zanpo::test {

std::string drawTableCsv(const RecordLines& lines);

}  // namespace zanpo::test
