#pragma once
// The balloon tooltips of the program, keyed by the objectName of the
// control they are attached to.
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

struct Category;

struct Tooltip {
  std::string objectName;
  std::string text;  // the whole HTML fragment the balloon shows
};

// Every tooltip: the picking filters, the statistics category buttons, the
// record query box and one settings check box; the Numbers of the zodiacs
// and elements are those of the lottery year.
const std::vector<Tooltip>& tooltips(int year);

// nullptr for a control without a tooltip.
const Tooltip* findTooltip(std::string_view objectName, int year);

// The statistics page has a button for every Category it counts, named
// after the statistics name; the waves are the exception and keep their
// canonical name (T按钮_红波, not T按钮_红).
std::string statisticsButtonName(const Category& c);

// The blue body, a red rule and the maker's contact line.
std::string tooltipFrame(std::string_view body);

}  // namespace zanpo
