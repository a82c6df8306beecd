#include "tests/io/support/record_answers.h"

#include <stdexcept>

#include "core/text/gb18030.h"

namespace zanpo::test {

QByteArray recordAnswer(int length, const std::string& yearIssue, const std::string& key) {
  const std::string fields = utf8ToGb18030(yearIssue + " 20150208 01 12 23 34 45 06 49 羊 ").value();
  const std::string end = utf8ToGb18030("火\r\n").value();
  if (std::size_t(length) < fields.size() + end.size()) throw std::logic_error("too short for a record line");
  const std::string keystream = recordCipher(std::string(std::size_t(length), '\0'), key);
  std::string text = fields;
  // The line grows between the zodiac and the element, which the reader
  // skips; a filler byte equal to the keystream byte would encipher to zero.
  while (text.size() + end.size() < keystream.size()) text += keystream[text.size()] == ' ' ? '-' : ' ';
  text += end;
  const std::string enciphered = recordCipher(text, key);
  if (enciphered.find('\0') != std::string::npos) throw std::logic_error("zero byte in the record line");
  return QByteArray::fromStdString(enciphered);
}

}  // namespace zanpo::test
