#include "tests/io/support/record_answers.h"

#include <stdexcept>

#include "core/text/gb18030.h"

namespace zanpo::test {

QByteArray recordAnswer(int length, const std::string& yearIssue, const std::string& key) {
  const std::string line = utf8ToGb18030(yearIssue + " 20150208 01 12 23 34 45 06 49 羊 火\r\n").value();
  const std::string keystream = recordCipher(std::string(std::size_t(length), '\0'), key);
  std::string text = line.substr(0, std::size_t(length));
  // A filler byte equal to the keystream byte would encipher to zero.
  for (std::size_t i = text.size(); i < keystream.size(); ++i) text += keystream[i] == 'x' ? 'y' : 'x';
  const std::string enciphered = recordCipher(text, key);
  if (enciphered.find('\0') != std::string::npos) throw std::logic_error("zero byte in the record line");
  return QByteArray::fromStdString(enciphered);
}

}  // namespace zanpo::test
