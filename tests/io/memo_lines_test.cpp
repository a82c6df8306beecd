#include <gtest/gtest.h>

#include "io/gb18030_qt.h"
#include "io/memo_lines.h"

namespace zanpo {
namespace {

QStringList linesOf(const MemoLines& memo) {
  QStringList lines;
  for (qsizetype i = 0; i < memo.count(); ++i) lines << memo.line(i);
  return lines;
}

QByteArray gb(const char* utf8) { return toGb18030(QString::fromUtf8(utf8)).value(); }

// Lines as the editor would show them: CR LF or LF ends them, a final line
// end leaves an empty last line, and the file's encoding is kept.
TEST(MemoLines, SplitsTheFileIntoTheLinesAnEditorShows) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    qsizetype longest;
  };
  const Case cases[] = {
      {"GB18030 with CR LF", gb("红波\r\n01 13 25\r\n杀"), {"红波", "01 13 25", "杀"}, 1},
      {"LF alone and a last line end", QByteArray("ab\ncde\n"), {"ab", "cde", ""}, 1},
      {"a lone CR stays in its line", QByteArray("a\rb\r\nc"), {"a\rb", "c"}, 0},
      {"UTF-8 after its byte-order mark", QByteArray("\xEF\xBB\xBF红波\r\n蓝"), {"红波", "蓝"}, 0},
      {"empty", QByteArray(), {""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MemoLines memo(c.bytes);
    EXPECT_EQ(linesOf(memo), c.lines);
    EXPECT_EQ(memo.longestLine(), c.longest);
    EXPECT_EQ(memo.byteCount(), c.bytes.size());
  }
}

// What is added goes on from the last line, in the file's own encoding.
TEST(MemoLines, TakesInWhatIsAddedAtTheEnd) {
  MemoLines memo(gb("一\r\n二"));
  const QByteArray added = memo.encoded(QString::fromUtf8("三\r\n很长的第四行\r\n")).value();
  EXPECT_EQ(added, gb("三\r\n很长的第四行\r\n"));
  memo.append(added);
  EXPECT_EQ(linesOf(memo), (QStringList{"一", "二三", "很长的第四行", ""}));
  EXPECT_EQ(memo.longestLine(), 2);

  MemoLines utf8(QByteArray("\xEF\xBB\xBF" "a"));
  EXPECT_EQ(utf8.encoded(QString::fromUtf8("红")).value(), QByteArray("红"));
}

}  // namespace
}  // namespace zanpo
