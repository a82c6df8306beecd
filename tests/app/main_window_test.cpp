#include <QMouseEvent>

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
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
