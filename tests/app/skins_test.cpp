#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>

#include "app/pages/backtest/backtest_page.h"
#include "app/pages/records/import_dialog.h"
#include "app/skins.h"
#include "app/widgets/pictures.h"
#include "app_fixture.h"

using namespace zanpo::app;

namespace {

// A window in one look holding one control of a kind.
struct LookWindow {
  QWidget window;
  QAbstractButton* control;

  LookWindow(int style, const QString& kind) {
    applyStyle(&window, style);
    if (kind == "button") control = new QPushButton(QStringLiteral("更新数据"), &window);
    else if (kind == "check box") control = new QCheckBox(QStringLiteral("累计"), &window);
    else control = new QRadioButton(QStringLiteral("出码"), &window);
    control->setGeometry(10, 10, 110, 30);
    window.resize(130, 50);
    window.show();
  }
};

void addLooks(const QStringList& kinds) {
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("kind");
  for (int style = 0; style < int(kStyles.size()); ++style)
    for (const QString& kind : kinds)
      QTest::addRow("%s %s", kStyles[std::size_t(style)].caption, qPrintable(kind)) << style << kind;
}

int darkest(const QImage& image) {
  int least = 255;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
  return least;
}

// The share of the indicator's inside that is drawn clearly darker than its
// lightest pixel: a tick or a dot is a part of it, a filled square all or none.
double markShare(QAbstractButton* control) {
  QStyleOptionButton option;
  option.initFrom(control);
  const bool radio = qobject_cast<const QRadioButton*>(control);
  const QRect indicator = control->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, control);
  // The middle half of the indicator: inside its frame and, for the round
  // radio button, inside the circle.
  const QImage inside = control->grab(indicator.adjusted(indicator.width() / 4, indicator.height() / 4,
                                                         -indicator.width() / 4, -indicator.height() / 4))
                            .toImage();
  int lightest = 0;
  for (int y = 0; y < inside.height(); ++y)
    for (int x = 0; x < inside.width(); ++x) lightest = std::max(lightest, qGray(inside.pixel(x, y)));
  int marked = 0;
  for (int y = 0; y < inside.height(); ++y)
    for (int x = 0; x < inside.width(); ++x) marked += qGray(inside.pixel(x, y)) < lightest - 80;
  return double(marked) / (inside.width() * inside.height());
}

// A blank spot of a part of `shown`: the right end of a label, which fills
// nothing itself, or the left edge of a chart, outside its white box.
QPoint blankSpotOf(QWidget* shown, const QWidget* part) {
  return part->mapTo(shown, qobject_cast<const QLabel*>(part) ? QPoint(part->width() - 4, part->height() / 2)
                                                              : QPoint(2, part->height() / 2));
}
QColor colourAt(QWidget* shown, QPoint at) { return shown->grab().toImage().pixelColor(at); }

// The surface of the window's look: a group box lying over other controls,
// which every look fills.
QColor surfaceOf(QWidget* window) {
  QGroupBox probe(window);
  probe.setProperty("covering", true);
  probe.setGeometry(0, 0, 40, 40);
  return probe.grab().toImage().pixelColor(20, 24);
}

QColor paperAt(QSize page, QPoint at) {
  QImage paper(page, QImage::Format_ARGB32_Premultiplied);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  paintPageBackground(painter, page);
  return paper.pixelColor(at);
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

}  // namespace

class SkinsTest : public QObject {
  Q_OBJECT

 private slots:
  void disabledControlsAreGreyedInEveryLook_data() { addLooks({"button", "check box", "radio button"}); }
  // The caption of a disabled control is drawn in a clearly lighter grey.
  void disabledControlsAreGreyedInEveryLook() {
    QFETCH(int, style);
    QFETCH(QString, kind);
    LookWindow look(style, kind);
    const int enabled = darkest(look.control->grab().toImage());
    look.control->setEnabled(false);
    const int disabled = darkest(look.control->grab().toImage());
    QVERIFY2(disabled >= enabled + 60, qPrintable(QStringLiteral("%1 against %2").arg(disabled).arg(enabled)));
  }

  void focusedButtonsAreMarkedInEveryLook_data() { addLooks({"button"}); }
  void focusedButtonsAreMarkedInEveryLook() {
    QFETCH(int, style);
    QFETCH(QString, kind);
    LookWindow look(style, kind);
    QApplication::setActiveWindow(&look.window);
    const QImage unfocused = look.control->grab().toImage();
    QTest::keyClick(&look.window, Qt::Key_Tab);
    QVERIFY(look.control->hasFocus());
    QVERIFY(look.control->grab().toImage() != unfocused);
  }

  void checkedButtonsLookPressedInEveryLook_data() { addLooks({"button"}); }
  // A button that stays on (走势图表 while the chart is shown) shows it.
  void checkedButtonsLookPressedInEveryLook() {
    QFETCH(int, style);
    QFETCH(QString, kind);
    LookWindow look(style, kind);
    look.control->setCheckable(true);
    const QImage off = look.control->grab().toImage();
    look.control->setChecked(true);
    QVERIFY(look.control->grab().toImage() != off);
  }

  void ticksAndDotsShowInEveryLook_data() { addLooks({"check box", "radio button"}); }
  void ticksAndDotsShowInEveryLook() {
    QFETCH(int, style);
    QFETCH(QString, kind);
    LookWindow look(style, kind);
    QVERIFY2(markShare(look.control) < 0.02, "a mark on an unticked box");
    look.control->setChecked(true);
    const double share = markShare(look.control);
    QVERIFY2(share > 0.05 && share < 0.7, qPrintable(QString::number(share)));
  }

  void scrollBarHandlesShowInEveryLook_data() { addLooks({"button"}); }
  // The handle stands out from its groove.
  void scrollBarHandlesShowInEveryLook() {
    QFETCH(int, style);
    useVisibleScrollBars(*qApp);
    QWidget window;
    applyStyle(&window, style);
    auto* bar = new QScrollBar(Qt::Vertical, &window);
    bar->setGeometry(0, 0, 16, 300);
    bar->setRange(0, 100);
    bar->setPageStep(20);
    window.resize(40, 300);
    window.show();
    const QImage image = bar->grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 20;
    option.sliderPosition = 0;
    option.sliderValue = 0;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const int handleGrey = qGray(image.pixel(handle.center()));
    const int grooveGrey = qGray(image.pixel(handle.center().x(), handle.bottom() + 60));
    QVERIFY2(grooveGrey - handleGrey >= 40, qPrintable(QStringLiteral("handle %1, groove %2").arg(handleGrey).arg(grooveGrey)));
  }

  // The import dialog (a window of its own) and the back-test view take the
  // look chosen for the window, and follow it when another is chosen: the
  // dialog stands on the look's surface, the view on the page's paper as
  // every other page does.
  void theImportDialogAndTheBacktestViewFollowTheWindowsLook() {
    test::AppFixture app(QStringLiteral("[软件设置参数]\r\n风格=标准\r\n"));
    for (int style : {kBlueStyle, 2, 3, kStandardStyle}) {
      const QString look = QString::fromUtf8(kStyles[std::size_t(style)].caption);
      app.click("图形按钮8_软件设置");
      app.click(kStyles[std::size_t(style)].box);
      QCOMPARE(app.window->styleSheet(), styleSheetOf(style));

      app.click("图形按钮6_开奖记录");
      app.click("G按钮_导入");
      auto* dialog = app.find<ImportDialog>("G导入对话框");
      QVERIFY(dialog->isVisible());
      const QColor dialogColour = colourAt(dialog, blankSpotOf(dialog, app.find("G标签_导入预览")));
      const QColor surface = surfaceOf(app.window.get());
      QVERIFY2(near(dialogColour, surface),
               qPrintable(look + QStringLiteral(": dialog %1, look %2").arg(dialogColour.name(), surface.name())));
      dialog->reject();

      app.click("图形按钮1_首页");
      app.click("A按钮_回测");
      auto* view = app.find<BacktestPage>("A回测");
      QTRY_VERIFY(view->isVisible());
      // Judged: the note saying so is gone.
      QTRY_VERIFY(app.find("A标签_回测提示")->isHidden());
      for (const auto& [tab, part] : {std::pair(0, "A图表_回测命中率"), std::pair(1, "A标签_挑码记录结果")}) {
        app.find<QTabWidget>("A分页_回测")->setCurrentIndex(tab);
        const QPoint spot = blankSpotOf(view, app.find(part));
        const QColor viewColour = colourAt(view, spot);
        const QColor paper = paperAt(view->size(), spot);
        QVERIFY2(near(viewColour, paper), qPrintable(look + QStringLiteral(", %1: %2 on paper %3")
                                                                .arg(QString::fromUtf8(part), viewColour.name(), paper.name())));
      }
      app.click("A按钮_返回挑码");
    }
  }
};

QTEST_MAIN(SkinsTest)
#include "skins_test.moc"
