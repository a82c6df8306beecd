/*
 * Tests of the attributes page. Its read-only box shows attributesText for the chosen lottery
 * year, passed through toWidgetText, and fills its parent. It also moves with Ctrl+End and
 * Ctrl+Home, follows a change of year without being shown, and keeps each block's counts in one
 * column in a monospaced CJK face.
 */
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/text/text_lines.h"
#include "app_fixture.h"
#include "core/numbers/attributes_text.h"

using zanpo::app::test::AppFixture;

class AttributesPageTest : public QObject {
  Q_OBJECT

 private slots:
  void theCoreTextFillsThePageReadOnly() {
    AppFixture app;
    app.click("图形按钮7_号码属性");
    auto* text = app.find<QPlainTextEdit>("E编辑框");
    QVERIFY(text->isVisible());
    QCOMPARE(text->toPlainText(), zanpo::app::toWidgetText(QString::fromStdString(zanpo::attributesText(2015))));
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->geometry(), text->parentWidget()->rect());
  }

  // Read-only, the text still answers the keys that move through it.
  void ctrlEndAndCtrlHomeMoveThroughTheText() {
    AppFixture app;
    QApplication::setActiveWindow(app.window.get());
    app.click("图形按钮7_号码属性");
    auto* text = app.find<QPlainTextEdit>("E编辑框");
    text->setFocus();
    QScrollBar* bar = text->verticalScrollBar();
    // Without more text than fits, the scroll checks below would pass without proving anything.
    QVERIFY(bar->maximum() > 0);
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(text->textCursor().atEnd());
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(text->textCursor().hasSelection());
    // Shift+Down made a selection, yet the read-only text is unchanged.
    QCOMPARE(text->toPlainText(), zanpo::app::toWidgetText(QString::fromStdString(zanpo::attributesText(2015))));
  }

  void theTextFollowsTheYear() {
    AppFixture app;
    // Only the year changes here, and the page is never clicked, so the text is refreshed on its
    // own.
    app.window->lotteryYear().choose(2026);
    auto* text = app.find<QPlainTextEdit>("E编辑框");
    QCOMPARE(text->toPlainText(), zanpo::app::toWidgetText(QString::fromStdString(zanpo::attributesText(2026))));
    QVERIFY(text->toPlainText().contains(QStringLiteral("马（01肖）：01 13 25 37 49")));
  }

  // Each block pads its lists so that the "(N码)" counts start in one
  // column; on screen that holds only when a Chinese character is exactly two
  // ASCII characters wide.
  void theCountsOfABlockStandInOneColumn() {
    AppFixture app;
    app.click("图形按钮7_号码属性");
    auto* text = app.find<QPlainTextEdit>("E编辑框");
    // The column check means something only in a face whose family contains "Mono CJK"; on failure
    // the message names the face that was found.
    QVERIFY2(QFontInfo(text->font()).family().contains(QStringLiteral("Mono CJK")),
             qPrintable(QFontInfo(text->font()).family()));
    const QFontMetrics metrics(text->font());
    int blocks = 0;
    int column = -1;
    for (const QString& line : text->toPlainText().split('\n')) {
      // A line that does not end in a count ends the block, so the next counted line sets a new
      // column.
      if (!line.endsWith(QStringLiteral("码)"))) {
        column = -1;
        continue;
      }
      const int x = metrics.horizontalAdvance(line.left(line.lastIndexOf('(')));
      if (column < 0) {
        column = x;
        ++blocks;
      }
      QVERIFY2(x == column, qPrintable(line));
    }
    // Requiring ten blocks keeps the loop from passing on a text where no line ends in a count.
    QVERIFY(blocks >= 10);
  }
};

QTEST_MAIN(AttributesPageTest)
#include "attributes_page_test.moc"
