#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/read_whole_file.h"
#include "tests/cli/run_cli.h"

namespace zanpo {
namespace {

using ::testing::MatchesRegex;

// Every refused input ends in one clean line and the bad-input status, never
// in an abort, a hang or an exhausted memory.
TEST(CliInputErrors, UnreadableInputsAreOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    test::Redirect redirect;
    const char* err;
  };
  const Case cases[] = {
      {{"records", "decode", "/tmp"}, {}, "cannot read /tmp: not a regular file\n"},
      {{"records", "rows", "/dev/zero"}, {}, "cannot read /dev/zero: not a regular file\n"},
      {{"query", "/nowhere/a\nb", "018"}, {}, "cannot read /nowhere/a?b: no such file\n"},
      {{"stats"}, {"/tmp", ""}, "cannot read standard input: read error\n"},
      {{"records", "encode"}, {"/tmp", ""}, "cannot read standard input: read error\n"},
      {{"stats"}, {"/dev/zero", ""}, "cannot read standard input: larger than 64 MiB\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1 % c.args.size()]);
    const test::CliResult r = test::runCli(c.args, {}, c.redirect);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(CliInputErrors, InputsAreReadUpToTheCap) {
  char path[] = "/tmp/zanpo-cap-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "12345", 5), 5);
  ::close(fd);
  std::ostringstream err;
  EXPECT_EQ(cli::readWholeFile(path, err, 5), "12345");
  EXPECT_EQ(cli::readWholeFile(path, err, 4), std::nullopt);
  EXPECT_THAT(err.str(), MatchesRegex("cannot read /tmp/zanpo-cap-.*: larger than 64 MiB\n"));
  std::istringstream in("12345");
  EXPECT_EQ(cli::readWholeInput(in, err, 5), "12345");
  std::istringstream tooLong("123456");
  EXPECT_EQ(cli::readWholeInput(tooLong, err, 5), std::nullopt);
  ::unlink(path);
}

// A report that could not be written is a failure, not a success.
TEST(CliInputErrors, AnOutputThatCannotBeWrittenIsStatusOne) {
  const test::CliResult r = test::runCli({"stats"}, "01 02 03", {"", "/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "cannot write the output\n");
}

}  // namespace
}  // namespace zanpo
