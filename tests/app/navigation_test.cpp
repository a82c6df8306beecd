/*
 * Tests of Navigation alone, without a window. They cover which of buttons 1 to 9 are checked and
 * the page index, which is the button minus one after showPage. They also cover the title and its
 * left edge: a click changes these only at the next refreshTitle, while pointerOver changes them
 * at once. Disabled, it refuses showPage and pointerOver but still takes selectPageIndex.
 */
#include <QTest>

#include "app/navigation.h"

using zanpo::app::Navigation;

class NavigationTest : public QObject {
  Q_OBJECT

 private slots:
  void startsOnTheFirstPage() {
    Navigation nav;
    QCOMPARE(nav.pageIndex(), 0);
    QCOMPARE(checkedButtons(nav), QList<int>{1});
    QCOMPARE(QString::fromUtf8(nav.title().data(), nav.title().size()), QStringLiteral("首页"));
    QCOMPARE(nav.titleLeft(), 10);
  }

  void showPage_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("left");
    // The expected left edges step 49 per button from button 1's 10: button 5 gives 10 + 4 × 49 =
    // 206.
    QTest::newRow("统计器") << 2 << "统计器" << 59;
    QTest::newRow("备忘录") << 5 << "备忘录" << 206;
    QTest::newRow("软件设置") << 8 << "软件设置" << 353;
    QTest::newRow("帮助") << 9 << "帮助" << 402;
  }
  // The title follows only on the next refresh, never on the click itself.
  void showPage() {
    QFETCH(int, button);
    QFETCH(QString, title);
    QFETCH(int, left);
    Navigation nav;
    QVERIFY(nav.showPage(button));
    QCOMPARE(checkedButtons(nav), QList<int>{button});
    QCOMPARE(nav.pageIndex(), button - 1);
    QCOMPARE(nav.titleLeft(), 10);
    nav.refreshTitle();
    QCOMPARE(QString::fromUtf8(nav.title().data(), nav.title().size()), title);
    QCOMPARE(nav.titleLeft(), left);
  }

  void pointerOverShowsTheButtonUntilTheNextRefresh() {
    Navigation nav;
    nav.showPage(5);
    nav.refreshTitle();
    // The pointer over button 7 moves the title at once to 304; the next refresh puts it back at
    // the checked button 5's 206.
    QVERIFY(nav.pointerOver(7));
    QCOMPARE(nav.titleLeft(), 304);
    nav.refreshTitle();
    QCOMPARE(nav.titleLeft(), 206);
  }

  // The memo's append checks button 5 itself after selecting page 4.
  void selectingAPageIndexLeavesTheButtons() {
    Navigation nav;
    nav.selectPageIndex(4);
    QCOMPARE(nav.pageIndex(), 4);
    QCOMPARE(checkedButtons(nav), QList<int>{1});
    nav.setChecked(1, false);
    nav.setChecked(5, true);
    nav.refreshTitle();
    QCOMPARE(nav.titleLeft(), 206);
  }

  void refreshTakesTheHighestCheckedButtonAndKeepsTheTitleWithNone() {
    Navigation nav;
    nav.setChecked(3, true);
    nav.setChecked(6, true);
    nav.refreshTitle();
    // With buttons 3 and 6 checked the title takes button 6's 255; with none checked, the refresh
    // keeps it there.
    QCOMPARE(nav.titleLeft(), 255);
    for (int k = 1; k <= 9; ++k) nav.setChecked(k, false);
    nav.refreshTitle();
    QCOMPARE(nav.titleLeft(), 255);
  }

  void disabledNavigationIgnoresClicksAndPointer() {
    Navigation nav;
    nav.showPage(2);
    nav.refreshTitle();
    nav.setEnabled(false);
    nav.selectPageIndex(9);
    QVERIFY(!nav.showPage(4));
    QVERIFY(!nav.pointerOver(4));
    nav.refreshTitle();
    // selectPageIndex still took effect while disabled, so the index is 9 though button 2 stays
    // the only one checked.
    QCOMPARE(nav.pageIndex(), 9);
    QCOMPARE(checkedButtons(nav), QList<int>{2});
    QCOMPARE(nav.titleLeft(), 59);
    nav.setEnabled(true);
    QVERIFY(nav.showPage(4));
    QCOMPARE(nav.pageIndex(), 3);
  }

 private:
  // Lists the checked buttons in rising order, so comparing the list also proves that no other
  // button is checked.
  static QList<int> checkedButtons(const Navigation& nav) {
    QList<int> checked;
    for (int k = 1; k <= 9; ++k)
      if (nav.isChecked(k)) checked << k;
    return checked;
  }
};

QTEST_GUILESS_MAIN(NavigationTest)
#include "navigation_test.moc"
