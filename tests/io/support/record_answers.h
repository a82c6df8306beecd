#pragma once
// Enciphered record files as the server would send them.
#include <QByteArray>
#include <string>

#include "core/records/record_file.h"

namespace zanpo::test {

// A record file of exactly `length` bytes (45 at least): one record line of
// the draw `yearIssue`, stretched with filler where the reader skips bytes,
// enciphered with `key`, with no zero byte among its enciphered bytes (a zero
// byte would end the answer's text early).
QByteArray recordAnswer(int length, const std::string& yearIssue,
                        const std::string& key = recordKey());

}  // namespace zanpo::test
