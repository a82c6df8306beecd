#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QFileInfo>
#include <QTemporaryDir>

#include "io/http.h"
#include "tests/io/support/temp_files.h"
#include "tests/io/support/test_server.h"
#include "tests/io/support/wait.h"

namespace zanpo {
namespace {

using test::Response;

// Short enough that the silent server's case ends quickly.
constexpr int kTestTimeoutMs = 300;

const QByteArray kBody = QByteArray(5000, 'z') + "end";
// A cap that none of the ordinary answers reaches.
constexpr qint64 kRoomyCap = 1 << 20;

struct Case {
  const char* name;
  Response response;
  bool ok;
  QByteArray body;  // what a fetch delivers / what a complete download holds
};

std::vector<Case> answers() {
  return {
      {"good body", Response::ok(kBody), true, kBody},
      {"empty body", Response::ok({}), true, {}},
      {"HTML page with status 200", Response::ok(test::htmlErrorPage()), true, test::htmlErrorPage()},
      {"HTML page with status 404", Response::withStatus(404, test::htmlErrorPage()), false, {}},
      {"server error", Response::withStatus(500, {}), false, {}},
      {"body cut short", Response::cutShort(kBody), false, {}},
      {"silent server", Response::slow(), false, {}},
  };
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() { http.setTimeout(kTestTimeoutMs); }
  test::TestServer server;
  Http http;
  QTemporaryDir dir;
};

TEST_F(HttpTest, FetchDeliversTheWholeBodyOnlyForComplete2xxAnswers) {
  for (const Case& c : answers()) {
    SCOPED_TRACE(c.name);
    server.serve(QStringLiteral("/r"), c.response);
    Fetch* fetch = http.fetch(resourceUrl(server.address(), QStringLiteral("/r")), kRoomyCap);
    QSignalSpy finished(fetch, &Fetch::finished);
    const QList<QVariant> result = test::waitFor(finished);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[0].toBool(), c.ok);
    EXPECT_EQ(result[1].toByteArray(), c.body);
  }
}

TEST_F(HttpTest, DownloadSaysWhetherTheFileIsComplete) {
  const QString path = dir.filePath(QStringLiteral("download"));
  for (const Case& c : answers()) {
    SCOPED_TRACE(c.name);
    server.serve(QStringLiteral("/r"), c.response);
    Download* download = http.download(resourceUrl(server.address(), QStringLiteral("/r")), path, kRoomyCap);
    QSignalSpy progress(download, &Download::progress);
    QSignalSpy finished(download, &Download::finished);
    const QList<QVariant> result = test::waitFor(finished);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].toBool(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(test::readBytes(path), c.body);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last()[0].toLongLong(), c.body.size());
    EXPECT_EQ(progress.last()[1].toLongLong(), c.body.size());
  }
}

TEST_F(HttpTest, DownloadToAPlaceThatCannotBeWrittenIsIncomplete) {
  server.serve(QStringLiteral("/r"), Response::ok(kBody));
  Download* download = http.download(resourceUrl(server.address(), QStringLiteral("/r")),
                                     dir.filePath(QStringLiteral("missing/download")), kRoomyCap);
  QSignalSpy finished(download, &Download::finished);
  EXPECT_EQ(test::waitFor(finished).value(0).toBool(), false);
}

// Reading stops at the cap, so no answer can fill memory or disk; what is
// kept is never more than the cap.
TEST_F(HttpTest, AnAnswerLongerThanItsCapFails) {
  const QString path = dir.filePath(QStringLiteral("download"));
  const QByteArray big = QByteArray(3 << 20, 'b');  // larger than any read buffer
  struct CapCase {
    const char* name;
    QByteArray body;
    qint64 cap;
    bool ok;
  };
  const CapCase cases[] = {
      {"exactly the cap", kBody, kBody.size(), true},
      {"one byte over", kBody, kBody.size() - 1, false},
      {"far over", big, 4096, false},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.serve(QStringLiteral("/r"), Response::ok(c.body));
    Fetch* fetch = http.fetch(resourceUrl(server.address(), QStringLiteral("/r")), c.cap);
    QSignalSpy fetched(fetch, &Fetch::finished);
    const QList<QVariant> result = test::waitFor(fetched);
    EXPECT_EQ(result.value(0).toBool(), c.ok);
    EXPECT_EQ(result.value(1).toByteArray(), c.ok ? c.body : QByteArray());

    Download* download = http.download(resourceUrl(server.address(), QStringLiteral("/r")), path, c.cap);
    QSignalSpy downloaded(download, &Download::finished);
    EXPECT_EQ(test::waitFor(downloaded).value(0).toBool(), c.ok);
    EXPECT_LE(QFileInfo(path).size(), c.cap);
  }
}

// A server that trickles a byte at a time never looks silent to the 300 ms
// transfer timeout: only a fetch's overall deadline and a download's minimum
// rate end it. Slow but within both, it succeeds.
TEST_F(HttpTest, SlowAnswersFailPastTheDeadlineOrBelowTheMinimumRate) {
  struct SlowCase {
    const char* name;
    Response response;
    int fetchDeadlineMs;
    MinimumRate rate;
    bool ok;
  };
  const SlowCase cases[] = {
      // About 15 bytes per 300 ms window, 4 s in all.
      {"trickling", Response::trickled(QByteArray(200, 't'), 20), 400, {100, 300}, false},
      // About 20 bytes per 200 ms window, 0.4 s in all.
      {"slow but steady", Response::trickled(QByteArray(40, 't'), 10), 5000, {1, 200}, true},
  };
  for (const SlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.serve(QStringLiteral("/r"), c.response);
    http.setFetchDeadline(c.fetchDeadlineMs);
    http.setMinimumRate(c.rate);
    Fetch* fetch = http.fetch(resourceUrl(server.address(), QStringLiteral("/r")), kRoomyCap);
    QSignalSpy fetched(fetch, &Fetch::finished);
    EXPECT_EQ(test::waitFor(fetched).value(0).toBool(), c.ok);
    Download* download = http.download(resourceUrl(server.address(), QStringLiteral("/r")),
                                       dir.filePath(QStringLiteral("d")), kRoomyCap);
    QSignalSpy downloaded(download, &Download::finished);
    EXPECT_EQ(test::waitFor(downloaded).value(0).toBool(), c.ok);
  }
}

TEST(ResourceUrl, JoinsServerAndPathWithOneSlash) {
  for (const char* server : {"https://h.example", "https://h.example/", "https://h.example//"})
    EXPECT_EQ(resourceUrl(QString::fromUtf8(server), QStringLiteral("/soft/x.txt")),
              QUrl(QStringLiteral("https://h.example/soft/x.txt")));
}

}  // namespace
}  // namespace zanpo
