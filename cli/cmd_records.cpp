// zanpo-cli records decode FILE | encode | rows FILE [--detailed] | csv FILE [--detailed] | import ...
#include <iostream>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "cli/records_import.h"
#include "core/records/record_csv.h"
#include "core/records/record_file.h"
#include "core/records/record_row.h"
#include "core/text/gb18030.h"

namespace zanpo::cli {
namespace {

const std::string kUsage =
    "records decode FILE | records encode | records rows FILE [--detailed] | records csv FILE [--detailed] | " +
    std::string(kImportUsage);

int decode(const std::string& path, std::ostream& out, std::ostream& err) {
  auto bytes = readWholeFile(path, err);
  if (!bytes) return kUsageError;
  const std::string text = recordCipher(std::move(*bytes));
  const auto utf8 = gb18030ToUtf8(std::string_view(text).substr(0, text.find('\0')));
  if (!utf8) {
    err << "cannot convert " << shownArg(path) << " to UTF-8\n";
    return kUsageError;
  }
  out << *utf8;
  return 0;
}

int encode(std::istream& in, std::ostream& out, std::ostream& err) {
  const auto text = readWholeInput(in, err);
  if (!text) return kUsageError;
  const auto gb = utf8ToGb18030(*text);
  if (!gb) {
    err << "cannot convert standard input to GB18030\n";
    return kUsageError;
  }
  out << recordCipher(*gb);
  return 0;
}

int rows(const std::string& path, bool detailed, std::ostream& out, std::ostream& err) {
  auto bytes = readWholeFile(path, err);
  if (!bytes) return kUsageError;
  const RecordLines lines = readRecordFile(std::move(*bytes));
  const int columns = detailed ? kRecordColumnCount : kBriefColumnCount;
  for (std::size_t i = 0; i < lines.size(); ++i)
    out << tabSeparated(recordRow(lines[i], static_cast<int>(i + 1), detailed, RecordGrid::Main), columns)
        << "\n";
  return 0;
}

int csv(const std::string& path, bool detailed, std::ostream& out, std::ostream& err) {
  auto bytes = readWholeFile(path, err);
  if (!bytes) return kUsageError;
  out << recordGridCsv(readRecordFile(std::move(*bytes)), detailed ? kRecordColumnCount : kBriefColumnCount);
  return 0;
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && args[0] == "decode") return decode(args[1], out, err);
  if (args.size() == 1 && args[0] == "encode") return encode(in, out, err);
  if ((args.size() == 2 || (args.size() == 3 && args[2] == "--detailed")) && args[0] == "rows")
    return rows(args[1], args.size() == 3, out, err);
  if ((args.size() == 2 || (args.size() == 3 && args[2] == "--detailed")) && args[0] == "csv")
    return csv(args[1], args.size() == 3, out, err);
  if (!args.empty() && args[0] == "import") return importRecords({args.begin() + 1, args.end()}, out, err);
  return usageError(err, kUsage);
}

CliRegistration reg({"records", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli
