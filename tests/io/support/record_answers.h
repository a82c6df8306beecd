#pragma once
// Enciphered record files as the server would send them.
#include <QByteArray>
#include <string>
#include <vector>

#include "core/records/record_file.h"

namespace zanpo::test {

// A record file of exactly `length` bytes: one record line for each draw of
// `yearIssues`, oldest first, all dated 20150208 with the same Numbers, the
// last stretched with filler where the reader skips bytes; enciphered with
// `key`, with no zero byte among its enciphered bytes (a zero byte would end
// the answer's text early).
QByteArray recordAnswerOfDraws(int length, const std::vector<std::string>& yearIssues,
                               const std::string& key = recordKey());

inline QByteArray recordAnswer(int length, const std::string& yearIssue, const std::string& key = recordKey()) {
  return recordAnswerOfDraws(length, {yearIssue}, key);
}

}  // namespace zanpo::test
