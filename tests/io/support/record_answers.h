#pragma once
// Enciphered record files as the server would send them.
#include <QByteArray>
#include <string>

#include "core/records/record_file.h"

namespace zanpo::test {

// A record file of exactly `length` bytes whose first line is the draw
// `yearIssue`, enciphered with `key`, with no zero byte among its enciphered
// bytes (a zero byte would end the answer's text early). The rest is filler.
QByteArray recordAnswer(int length, const std::string& yearIssue,
                        const std::string& key = recordKey());

}  // namespace zanpo::test
