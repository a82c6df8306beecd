#include "tests/io/support/record_answers.h"

#include <stdexcept>

#include "core/text/gb18030.h"

namespace zanpo::test {

QByteArray recordAnswerOfDraws(int length, const std::vector<std::string>& yearIssues, const std::string& key) {
  const auto fieldsOf = [](const std::string& yearIssue) {
    return utf8ToGb18030(yearIssue + " 20150208 01 12 23 34 45 06 49 羊 ").value();
  };
  const std::string end = utf8ToGb18030("火\r\n").value();
  const std::string keystream = recordCipher(std::string(std::size_t(length), '\0'), key);
  // A filler byte equal to the keystream byte would encipher to zero.
  const auto fill = [&](std::string& text) { text += keystream[text.size()] == ' ' ? '-' : ' '; };
  // Where a fixed byte meets its keystream byte, more filler in the first
  // line moves every later line along.
  for (std::size_t shift = 0; shift < 64; ++shift) {
    std::string text;
    for (std::size_t i = 0; i < yearIssues.size(); ++i) {
      text += fieldsOf(yearIssues[i]);
      if (i == 0)
        for (std::size_t k = 0; k < shift && text.size() < keystream.size(); ++k) fill(text);
      if (i + 1 == yearIssues.size())
        while (text.size() + end.size() < keystream.size()) fill(text);
      text += end;
    }
    if (text.size() != keystream.size()) {
      if (shift == 0) throw std::logic_error("too short for the record lines");
      break;
    }
    const std::string enciphered = recordCipher(text, key);
    if (enciphered.find('\0') == std::string::npos) return QByteArray::fromStdString(enciphered);
  }
  throw std::logic_error("no record file without a zero byte");
}

}  // namespace zanpo::test
