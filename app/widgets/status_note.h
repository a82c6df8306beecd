#pragma once
// A page's short message: a hidden label that a one-shot timer hides again.
// A second message replaces the text but keeps the first countdown, so the
// label always disappears 5 s after it appeared.
#include <QLabel>
#include <QTimer>

namespace zanpo::app {

inline constexpr int kStatusNoteMs = 5000;

class StatusNote : public QObject {
  Q_OBJECT
 public:
  // Creates the label and the timer as children of the page, named as given.
  StatusNote(QWidget* page, const QString& labelName, const QString& timerName,
             const QRect& place, int periodMs = kStatusNoteMs);

  void show(const QString& message);
  // Replaces the text and starts the countdown afresh with this period, so a
  // long operation's in-progress note can give way to its final one.
  void showFor(const QString& message, int periodMs);
  QLabel* label() const { return label_; }
  QTimer* timer() const { return timer_; }

 private:
  QLabel* label_;
  QTimer* timer_;
  int periodMs_;
};

}  // namespace zanpo::app
