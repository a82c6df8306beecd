#include "app/tooltip_html.h"

#include <QRegularExpression>

namespace zanpo::app {

QString toolTipHtml(const std::string& balloonHtml) {
  static const QRegularExpression rule(QStringLiteral("<hr color=([#0-9A-Za-z]+)>"));
  return QString::fromStdString(balloonHtml)
      .replace(rule, QStringLiteral("<hr style=\"background-color:\\1\">"));
}

}  // namespace zanpo::app
