#pragma once
// A main window over a temporary program directory, with the questions it
// asks answered from a script instead of a modal box.
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "app/pages/memo/memo_page.h"
#include "io/gb18030_qt.h"

namespace zanpo::app::test {

struct ScriptedQuestions {
  // The answers to the next questions in turn, then `answer` to every other.
  QList<QMessageBox::StandardButton> nextAnswers;
  QMessageBox::StandardButton answer = QMessageBox::No;
  QStringList asked;
  // The buttons of the last question, and the words put on them.
  QMessageBox::StandardButtons buttons;
  ButtonLabels labels;
  bool topmostWhileAsked = false;
};

struct AppFixture {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  std::unique_ptr<MainWindow> window;

  // Writes the settings and memo files first when they are given. Updates
  // replace "Zanpo" in the temporary directory, never the test itself, and
  // are trusted only when signed with `updateKey`; without `selfUpdate`
  // they are left to a package manager.
  explicit AppFixture(const QString& settingsIni = {}, const QString& memo = {}, const QByteArray& updateKey = {},
                      bool selfUpdate = true) {
    if (!settingsIni.isNull()) writeFile("Zanpo.ini", settingsIni);
    if (!memo.isNull()) writeFile("备忘录.txt", memo);
    window = std::make_unique<MainWindow>(
        ProgramDir(dir.path()),
        [this](QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons, const ButtonLabels& labels) {
          questions.asked << text;
          questions.buttons = buttons;
          questions.labels = labels;
          questions.topmostWhileAsked = parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
          return questions.nextAnswers.isEmpty() ? questions.answer : questions.nextAnswers.takeFirst();
        },
        UpdateTrust{path("Zanpo"), updateKey, selfUpdate});
    // No version check against the real server while a test runs.
    find<QTimer>("AA时钟")->stop();
    // The tables the tests expect are those of 2015, whatever today is.
    window->lotteryYear().choose(2015);
    window->startUp();
    QTRY_VERIFY_WITH_TIMEOUT(window->isStartedUp(), 5000);
    // The memo is read off the window's thread; the tests start once it is shown.
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<MemoPage*>()->isLoaded(), 5000);
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  void writeFile(const QString& name, const QString& text) const {
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(toGb18030(text).value());
  }
  QString readFile(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? fromGb18030(file.readAll()).value_or(QString()) : QString();
  }

  template <typename T = QWidget>
  T* find(const QString& name) const {
    T* w = window->findChild<T*>(name);
    if (!w) qFatal("no control named %s", qPrintable(name));
    return w;
  }
  void click(const QString& name) const {
    QWidget* w = find(name);
    QVERIFY2(w->isVisible(), qPrintable(name + " is not on the page shown"));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(w->width() / 2, 8), w->height() / 2));
  }
};

}  // namespace zanpo::app::test
