/*
 * Checks that useChineseSansFont puts kChineseSansFamily ahead of the application font's family
 * and keeps its point size, but leaves alone a default family that already writes Simplified
 * Chinese.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QTest>

#include "app/chinese_font.h"

using zanpo::app::kChineseSansFamily;
using zanpo::app::useChineseSansFont;

class ChineseFontTest : public QObject {
  Q_OBJECT

 private slots:
  void theChineseFaceComesFirstUnlessTheDefaultHasChinese_data() {
    QTest::addColumn<QString>("defaultFamily");
    QTest::addColumn<QStringList>("families");
    QTest::newRow("a Latin face") << "DejaVu Sans" << QStringList{kChineseSansFamily, "DejaVu Sans"};
    QTest::newRow("a generic name") << "Sans Serif" << QStringList{kChineseSansFamily, "Sans Serif"};
    QTest::newRow("a Chinese face") << "Noto Serif CJK SC" << QStringList{"Noto Serif CJK SC"};
  }

  void theChineseFaceComesFirstUnlessTheDefaultHasChinese() {
    QFETCH(QString, defaultFamily);
    QFETCH(QStringList, families);
    // Only the one-family row needs a face installed on this machine: when the font database gives
    // that family no Simplified Chinese, the row is skipped, since its expectation could not hold.
    if (families.size() == 1 &&
        !QFontDatabase::writingSystems(defaultFamily).contains(QFontDatabase::SimplifiedChinese))
      QSKIP("the Chinese serif face is not installed");
    QFont font = QApplication::font();
    font.setFamilies({defaultFamily});
    font.setPointSize(11);
    QApplication::setFont(font);
    useChineseSansFont(*qApp);
    QCOMPARE(QApplication::font().families(), families);
    QCOMPARE(QApplication::font().pointSize(), 11);
  }
};

QTEST_MAIN(ChineseFontTest)
#include "chinese_font_test.moc"
