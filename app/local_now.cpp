#include "app/local_now.h"

#include <QDateTime>

namespace zanpo::app {

LocalDateTime localNow() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace zanpo::app
