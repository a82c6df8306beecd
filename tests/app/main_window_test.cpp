#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app_fixture.h"

using zanpo::app::test::AppFixture;

namespace {

// One pointer event on the window's background, at a place given in the
// window and the buttons held after it.
struct PointerEvent {
  QEvent::Type type;
  QPoint at;
  Qt::MouseButtons held;
};

void send(QWidget* window, const PointerEvent& e) {
  const Qt::MouseButton button = e.type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const QPointF global = window->mapToGlobal(QPointF(e.at));
  QMouseEvent event(e.type, QPointF(e.at), global, button, e.held, Qt::NoModifier);
  QApplication::sendEvent(window, &event);
}

}  // namespace

Q_DECLARE_METATYPE(QList<PointerEvent>)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The window moves with the pointer only between a press of the left
  // button on its background and the release of that button.
  void theBackgroundDragsTheWindowOnlyWhileTheButtonIsDown_data() {
    QTest::addColumn<QList<PointerEvent>>("events");
    QTest::addColumn<QPoint>("moved");
    const QPoint at(400, 20);
    QTest::newRow("press, move, release, move")
        << QList<PointerEvent>{{QEvent::MouseButtonPress, at, Qt::LeftButton},
                               {QEvent::MouseMove, at + QPoint(30, 10), Qt::LeftButton},
                               {QEvent::MouseButtonRelease, at + QPoint(30, 10), Qt::NoButton},
                               {QEvent::MouseMove, at + QPoint(90, 90), Qt::NoButton}}
        << QPoint(30, 10);
    QTest::newRow("an instant click, then moves")
        << QList<PointerEvent>{{QEvent::MouseButtonPress, at, Qt::LeftButton},
                               {QEvent::MouseButtonRelease, at, Qt::NoButton},
                               {QEvent::MouseMove, at + QPoint(50, 40), Qt::NoButton}}
        << QPoint();
    QTest::newRow("a release that went elsewhere, moves with the other button")
        << QList<PointerEvent>{{QEvent::MouseButtonPress, at, Qt::LeftButton},
                               {QEvent::MouseMove, at + QPoint(50, 40), Qt::RightButton},
                               {QEvent::MouseMove, at + QPoint(80, 60), Qt::LeftButton | Qt::RightButton}}
        << QPoint();
    QTest::newRow("a release without a press")
        << QList<PointerEvent>{{QEvent::MouseButtonRelease, at, Qt::NoButton},
                               {QEvent::MouseMove, at + QPoint(50, 40), Qt::LeftButton}}
        << QPoint();
  }
  void theBackgroundDragsTheWindowOnlyWhileTheButtonIsDown() {
    QFETCH(QList<PointerEvent>, events);
    QFETCH(QPoint, moved);
    AppFixture app;
    QWidget* window = app.window.get();
    const QPoint start = window->pos();
    // Each event where the pointer is then, as the window system would
    // place it after the moves so far.
    for (const PointerEvent& e : events)
      send(window, {e.type, e.at - (window->pos() - start), e.held});
    QCOMPARE(window->pos() - start, moved);
  }

  // Esc closes the window from any control, unless a text box has a
  // selection to drop or a pop-up is open: then that is all it does.
  void escClosesUnlessASelectionOrAPopUpTakesIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("selected");
    QTest::newRow("a check box") << "图形按钮1_首页" << "A选择框_红波" << false;
    QTest::newRow("a line without selection") << "图形按钮6_开奖记录" << "G编辑框_数据" << false;
    QTest::newRow("a line with a selection") << "图形按钮6_开奖记录" << "G编辑框_数据" << true;
    QTest::newRow("a spin box with a selection") << "图形按钮8_软件设置" << "F微调框_生肖年份" << true;
    QTest::newRow("a text box with a selection") << "图形按钮2_统计器" << "T编辑框_统计内容框" << true;
    QTest::newRow("a read-only text with a selection") << "图形按钮7_号码属性" << "E编辑框" << true;
  }
  void escClosesUnlessASelectionOrAPopUpTakesIt() {
    QFETCH(QString, button);
    QFETCH(QString, control);
    QFETCH(bool, selected);
    AppFixture app;
    QApplication::setActiveWindow(app.window.get());
    app.click(button);
    QWidget* focus = app.find(control);
    focus->setFocus();
    if (auto* box = qobject_cast<QPlainTextEdit*>(focus)) {
      if (box->toPlainText().isEmpty()) box->setPlainText("05 红");
      if (selected) box->selectAll();
    } else if (selected) {
      QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClick(focus, Qt::Key_Escape);
    QCOMPARE(app.window->isVisible(), selected);
    if (!selected) return;
    QVERIFY(focus->hasFocus());
    // The selection is gone; the next Esc closes.
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!app.window->isVisible());
  }

  void escClosesAnOpenPopUpOnly() {
    AppFixture app;
    QApplication::setActiveWindow(app.window.get());
    app.click("图形按钮6_开奖记录");
    app.click("G按钮_走势图表");
    auto* combo = app.find<QComboBox>("G组合框_统计项目");
    combo->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(app.window->isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
