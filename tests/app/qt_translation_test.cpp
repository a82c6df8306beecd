#include <QColorDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/qt_translation.h"

using namespace zanpo::app;

class QtTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(installQtTranslation(*QCoreApplication::instance()));
  }

  void theQuestionButtonsSpeakChinese() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("询问"), QStringLiteral("内容已经被修改，是否保存？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")));
    QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")));
    QVERIFY(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("取消")));
  }

  void theFontAndColourDialogsSpeakChinese() {
    QFontDialog fonts;
    QColorDialog colours;
    for (QDialog* dialog : {static_cast<QDialog*>(&fonts), static_cast<QDialog*>(&colours)}) {
      QStringList captions;
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) captions << button->text();
      QVERIFY2(captions.contains(QStringLiteral("取消")), qPrintable(captions.join('|')));
    }
    QCOMPARE(fonts.windowTitle(), QCoreApplication::translate("QFontDialog", "Select Font"));
    QVERIFY(fonts.windowTitle() != QStringLiteral("Select Font"));
  }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"
