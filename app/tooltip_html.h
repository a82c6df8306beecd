#pragma once
// The balloon texts are written for a browser-like renderer; Qt's rich text
// draws a rule in the colour of its block background, not of a color
// attribute, so the rule is restated in the form Qt understands.
#include <QString>
#include <string>

namespace zanpo::app {

QString toolTipHtml(const std::string& balloonHtml);

}  // namespace zanpo::app
