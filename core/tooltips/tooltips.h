#pragma once
// The balloon tooltips of the program, keyed by the objectName of the
// control they are attached to.
#include <string>
#include <string_view>
#include <vector>

namespace zanpo {

struct Tooltip {
  std::string objectName;
  std::string text;  // the whole HTML fragment the balloon shows
};

// Every tooltip: the picking filters, the statistics category buttons, the
// record query box and one settings check box. Attached once at start-up.
const std::vector<Tooltip>& tooltips();

// nullptr for a control without a tooltip.
const Tooltip* findTooltip(std::string_view objectName);

// The blue body, a red rule and the maker's contact line.
std::string tooltipFrame(std::string_view body);

}  // namespace zanpo
