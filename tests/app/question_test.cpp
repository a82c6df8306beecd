#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/question.h"

using namespace zanpo::app;

class QuestionTest : public QObject {
  Q_OBJECT

 private slots:
  // The box shows the asker's words where it was given them and the
  // standard words elsewhere; the answer is the standard button clicked.
  void theAskersWordsAreOnTheButtons() {
    QStringList shown;
    QString title;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) shown << button->text();
      box->button(QMessageBox::Open)->click();
    });
    const QMessageBox::StandardButton answer = messageBoxQuestion()(
        nullptr, QStringLiteral("开奖记录已经过时"),
        QMessageBox::Yes | QMessageBox::Open | QMessageBox::Save | QMessageBox::Cancel,
        {{QMessageBox::Yes, QStringLiteral("更新数据")},
         {QMessageBox::Open, QStringLiteral("导入")},
         {QMessageBox::Save, QStringLiteral("仍然保存")}});
    QCOMPARE(answer, QMessageBox::Open);
    QCOMPARE(title, QStringLiteral("询问"));
    QCOMPARE(shown.size(), 4);
    QVERIFY2(shown.contains(QStringLiteral("更新数据")) && shown.contains(QStringLiteral("导入")) &&
                 shown.contains(QStringLiteral("仍然保存")),
             qPrintable(shown.join('|')));
  }
};

QTEST_MAIN(QuestionTest)
#include "question_test.moc"
