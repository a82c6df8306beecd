// Writes a generated record file: make_record_fixture FIRST_YEAR LAST_YEAR PATH
// (the committed fixture is 2014 to 2015).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/support/record_file_generator.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_record_fixture FIRST_YEAR LAST_YEAR PATH\n";
    return 2;
  }
  zanpo::test::RecordHistory history;
  history.firstYear = std::atoi(argv[1]);
  history.lastYear = std::atoi(argv[2]);
  const std::string bytes = zanpo::test::recordFileBytes(zanpo::test::generateRecordLines(history));

  const std::filesystem::path path = argv[3];
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << "cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::cerr << "cannot rename " << temporary << ": " << error.message() << "\n";
    return 1;
  }
  return 0;
}
