#include "app/widgets/status_note.h"

namespace zanpo::app {

StatusNote::StatusNote(QWidget* page, const QString& labelName, const QString& timerName,
                       const QRect& place, int periodMs)
    : QObject(page), label_(new QLabel(page)), timer_(new QTimer(page)), periodMs_(periodMs) {
  label_->setObjectName(labelName);
  label_->setGeometry(place);
  label_->setStyleSheet("color: #c00000; font-weight: bold;");
  label_->hide();
  timer_->setObjectName(timerName);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, label_, &QLabel::hide);
}

void StatusNote::show(const QString& message) {
  label_->setText(message);
  label_->show();
  label_->raise();
  if (!timer_->isActive()) timer_->start(periodMs_);
}

void StatusNote::showFor(const QString& message, int periodMs) {
  label_->setText(message);
  label_->show();
  label_->raise();
  timer_->start(periodMs);
}

}  // namespace zanpo::app
