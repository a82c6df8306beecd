#pragma once
// The balloon texts are written for a renderer that keeps runs of spaces and
// colours a rule by its color attribute. Qt's rich text folds spaces and
// colours a rule by its background, so both are restated in Qt's terms: the
// padding that lines the counts up survives, and the rule stays red.
#include <QString>
#include <string>

namespace zanpo::app {

QString toolTipHtml(const std::string& balloonHtml);

}  // namespace zanpo::app
