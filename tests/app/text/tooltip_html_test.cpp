#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/text/tooltip_html.h"
#include "core/tooltips/tooltips.h"

namespace {

// The balloon of 红波 laid out narrower than its longest list.
bool layOutNarrow(QTextDocument& doc) {
  const zanpo::Tooltip* tip = zanpo::findTooltip("A选择框_红波", 2015);
  if (!tip) return false;
  doc.setHtml(zanpo::app::toolTipHtml(tip->text));
  doc.setTextWidth(200);
  doc.size();  // lays the document out
  return true;
}

}  // namespace

// The balloon must show the body in blue and the rule in red as Qt renders it.
class TooltipHtmlTest : public QObject {
  Q_OBJECT

 private slots:
  void bodyIsBlueAndTheRuleRed() {
    const zanpo::Tooltip* tip = zanpo::findTooltip("A选择框_合13", 2015);
    QVERIFY(tip);
    QTextDocument doc;
    doc.setHtml(zanpo::app::toolTipHtml(tip->text));
    QVERIFY(doc.toPlainText().replace(QChar::Nbsp, u' ').contains(QStringLiteral("13合：49             (1码)")));
    QImage image(doc.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    doc.drawContents(&painter);
    painter.end();
    bool red = false, blue = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red = red || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
        blue = blue || (c.blue() > 200 && c.red() < 60 && c.green() < 60);
      }
    QVERIFY(red);
    QVERIFY(blue);
  }

  // A balloon narrower than the longest list must not break it mid-line.
  void longListsStayOnOneLine() {
    QTextDocument doc;
    QVERIFY(layOutNarrow(doc));
    const QTextBlock body = doc.firstBlock();
    QVERIFY(body.text().startsWith(QStringLiteral("红波：")));
    const QTextLine first = body.layout()->lineAt(0);
    const QString firstLine = body.text().mid(first.textStart(), first.textLength());
    QVERIFY2(firstLine.trimmed().endsWith(QStringLiteral("(17码)")), qPrintable(firstLine));
  }

  // However narrow the balloon, a label keeps its value on its line.
  void theContactLineKeepsEachLabelWithItsValue() {
    QTextDocument doc;
    QVERIFY(layOutNarrow(doc));
    const QTextBlock contact = doc.lastBlock();
    QVERIFY2(contact.text().contains(QStringLiteral("联系邮箱")), qPrintable(contact.text()));
    for (int i = 0; i < contact.layout()->lineCount(); ++i) {
      const QTextLine line = contact.layout()->lineAt(i);
      const QString text = contact.text().mid(line.textStart(), line.textLength());
      if (text.contains(QStringLiteral("联系邮箱："))) QVERIFY2(text.contains(QStringLiteral("support@")), qPrintable(text));
      if (text.contains(QStringLiteral("官方网站："))) QVERIFY2(text.contains(QStringLiteral("www.")), qPrintable(text));
    }
  }
};

QTEST_MAIN(TooltipHtmlTest)
#include "tooltip_html_test.moc"
