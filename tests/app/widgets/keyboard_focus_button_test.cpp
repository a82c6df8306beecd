#include <QApplication>
#include <QTest>

#include "app/widgets/picture_button.h"
#include "app/widgets/pictures.h"

using namespace zanpo::app;

namespace {

// A ball button next to a second control that can take the focus.
struct Board {
  QWidget window;
  PictureButton* ball;
  PictureButton* other;

  Board() {
    const auto picture = [](ButtonLook, qreal dpr) { return ballPicture(7, dpr); };
    other = new PictureButton("H06", {0, 0, kBallSize, kBallSize}, picture, &window);
    ball = new PictureButton("H07", {42, 0, kBallSize, kBallSize}, picture, &window);
    for (PictureButton* b : {other, ball}) b->setFocusPolicy(Qt::StrongFocus);
    window.resize(100, 50);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
  }
};

}  // namespace

class KeyboardFocusButtonTest : public QObject {
  Q_OBJECT

 private slots:
  // The mark shows while the keyboard is in use, and only on the button
  // that has the focus.
  void theFocusIsMarkedOnceTheKeyboardIsInUse() {
    Board board;
    const QImage plain = board.ball->grab().toImage();

    board.ball->setFocus(Qt::OtherFocusReason);  // as a page opening gives it
    QVERIFY(!board.ball->showsFocus());
    QCOMPARE(board.ball->grab().toImage(), plain);

    QTest::keyClick(board.ball, Qt::Key_Shift);
    QVERIFY(board.ball->showsFocus());
    QVERIFY(board.ball->grab().toImage() != plain);
    // An arrow moves the focus, and its mark, to the neighbouring ball.
    QTest::keyClick(board.ball, Qt::Key_Left);
    QVERIFY(board.other->showsFocus());
    QVERIFY(!board.ball->showsFocus());
    board.ball->setFocus(Qt::OtherFocusReason);

    QTest::mousePress(board.ball, Qt::LeftButton);
    QVERIFY(!board.ball->showsFocus());
    QTest::mouseRelease(board.ball, Qt::LeftButton);

    board.other->setFocus(Qt::OtherFocusReason);
    board.ball->setFocus(Qt::TabFocusReason);
    QVERIFY(board.ball->showsFocus());
    board.other->setFocus(Qt::TabFocusReason);
    QVERIFY(!board.ball->showsFocus());
    QCOMPARE(board.ball->grab().toImage(), plain);
  }
};

QTEST_MAIN(KeyboardFocusButtonTest)
#include "keyboard_focus_button_test.moc"
