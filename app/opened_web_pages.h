#pragma once
// The run's record of the pages that have loaded their web views: each such
// page's marker followed by one space, so that a page loads them only on its
// first opening in a run.
#include <QString>

namespace zanpo::app {

class OpenedWebPages {
 public:
  bool contains(const QString& marker) const { return text_.contains(marker); }
  void add(const QString& marker) { text_ += marker + QLatin1Char(' '); }
  // A page whose views failed to load loads them again on its next opening.
  void remove(const QString& marker) { text_.remove(marker + QLatin1Char(' ')); }
  const QString& text() const { return text_; }

 private:
  QString text_;
};

}  // namespace zanpo::app
