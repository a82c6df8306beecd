#include "app/text/tooltip_html.h"

#include <QRegularExpression>

namespace zanpo::app {

QString toolTipHtml(const std::string& balloonHtml) {
  // Qt's rich text ignores the colour attribute of a rule, folds runs of
  // spaces (the lists are padded to line up their counts) and wraps long
  // lists mid-line; a styled rule between pre-formatted blocks keeps all
  // three. A block cannot hold the rule: what followed it (the contact line)
  // wrapped again, between a label and its value.
  static const QRegularExpression rule(QStringLiteral("<hr color=([#0-9A-Za-z]+)>"));
  const QString html = QString::fromStdString(balloonHtml)
                           .replace(rule, QStringLiteral("</div><hr style=\"background-color:\\1\"><div style=\"white-space:pre\">"));
  return QStringLiteral("<div style=\"white-space:pre\">") + html + QStringLiteral("</div>");
}

}  // namespace zanpo::app
