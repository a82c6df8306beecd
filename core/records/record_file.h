#pragma once
// The enciphered draw-record file: its cipher, its lines, and a check that
// deciphered bytes really are record lines.
//
// The file is the record text (GB18030, CR LF line ends) run through RC4 with
// the format's pass phrase. The pass phrase is part of the format, not a
// secret: every copy of the file in the world uses it.
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

// The settings key that may name another pass phrase; absent or empty means
// kRecordPassPhrase.
inline constexpr std::string_view kRecordKeySection = "开奖记录参数";
inline constexpr std::string_view kRecordKeyName = "记录密钥";
// The format's pass phrase as text (UTF-8); the key is its GB18030 bytes.
inline constexpr std::string_view kRecordPassPhrase = "松◆竹◇梅☆兰※菊★荷№桂◆7394☆";

// The cipher key for a pass phrase given as UTF-8 text: its GB18030 bytes
// (34 bytes for the default). An empty text gives the default key.
std::string recordKey(std::string_view passPhrase = {});

// Standard RC4 over the whole buffer, starting from a fresh state each call;
// enciphering and deciphering are the same operation. key is raw key bytes
// (see recordKey); an empty key means recordKey().
std::string recordCipher(std::string_view bytes, std::string_view key = {});

// The records as last read, oldest first: each line its GB18030 bytes without
// the CR LF.
using RecordLines = std::vector<std::string>;

// Deciphered bytes to lines: the text ends at the first zero byte; it is split
// at every CR LF that is not inside a double-byte character; empty pieces
// between separators are kept, an empty piece after the last one is not.
RecordLines splitRecordText(std::string_view deciphered);

// The enciphered file as stored, to lines (recordCipher, then splitRecordText).
RecordLines readRecordFile(std::string_view fileBytes, std::string_view key = {});

// Whether deciphered bytes look like record lines: the first line starts with
// seven ASCII digits (year and issue) and holds eight ASCII digits (the draw
// date) at bytes 9 to 16. Bytes deciphered with the wrong key, an error page
// or an empty answer fail it.
bool looksLikeRecordLines(std::string_view deciphered);

}  // namespace zanpo
