#include "app/tooltip_html.h"

#include <QRegularExpression>

namespace zanpo::app {

QString toolTipHtml(const std::string& balloonHtml) {
  static const QRegularExpression rule(QStringLiteral("<hr color=([#0-9A-Za-z]+)>"));
  const QString html = QString::fromStdString(balloonHtml)
                           .replace(rule, QStringLiteral("<hr style=\"background-color:\\1\">"));
  QString out;
  bool inTag = false;
  for (const QChar c : html) {
    if (c == u'<') inTag = true;
    if (c == u'>') inTag = false;
    if (c == u' ' && !inTag)
      out += QStringLiteral("&nbsp;");
    else
      out += c;
  }
  return out;
}

}  // namespace zanpo::app
