#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "app/chinese_font.h"
#include "app/widgets/whole_lines_edit.h"

using zanpo::app::WholeLinesEdit;

namespace {

// The lines of the box that the view cuts: neither wholly inside nor below.
QStringList cutLines(WholeLinesEdit& box) {
  QStringList cut;
  const int bottom = box.viewport()->height();
  for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      QTextCursor cursor(block);
      cursor.setPosition(block.position() + layout->lineAt(i).textStart());
      const QRect line = box.cursorRect(cursor);
      if (line.top() < bottom && line.bottom() >= bottom) cut << block.text();
    }
  }
  return cut;
}

}  // namespace

class WholeLinesEditTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { zanpo::app::useChineseSansFont(*qApp); }

  void theViewEndsOnAWholeLine_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixelSize");
    for (int height : {34, 40, 55, 255})
      for (int pixelSize : {12, 17})
        QTest::addRow("%d high, %d px", height, pixelSize) << height << pixelSize;
  }
  void theViewEndsOnAWholeLine() {
    QFETCH(int, height);
    QFETCH(int, pixelSize);
    WholeLinesEdit box(QStringLiteral("注意：\n    先把需要杀码或出码的内容粘贴到这里，再去杀肖或杀其他项。\n") +
                       QStringLiteral("一二三四五六七八九十\n").repeated(30));
    QFont font = box.font();
    font.setPixelSize(pixelSize);
    box.setFont(font);
    box.resize(190, height);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(cutLines(box), QStringList());
    // After a change of font.
    font.setPixelSize(pixelSize + 3);
    box.setFont(font);
    QCOMPARE(cutLines(box), QStringList());
  }
};

QTEST_MAIN(WholeLinesEditTest)
#include "whole_lines_edit_test.moc"
