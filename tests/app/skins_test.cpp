#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "app/skins.h"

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
};

QTEST_MAIN(SkinsTest)
#include "skins_test.moc"
