#include "app/widgets/tooltip_html.h"

#include <QRegularExpression>

namespace zanpo::app {

QString toolTipHtml(const std::string& balloonHtml) {
  // Qt's rich text ignores the colour attribute of a rule, folds runs of
  // spaces (the lists are padded to line up their counts) and wraps long
  // lists mid-line; a styled rule inside a pre-formatted block keeps all three.
  static const QRegularExpression rule(QStringLiteral("<hr color=([#0-9A-Za-z]+)>"));
  const QString html = QString::fromStdString(balloonHtml)
                           .replace(rule, QStringLiteral("<hr style=\"background-color:\\1\">"));
  return QStringLiteral("<div style=\"white-space:pre\">") + html + QStringLiteral("</div>");
}

}  // namespace zanpo::app
