#pragma once
#include "core/text/date_time_text.h"

namespace zanpo::app {

// The current local moment, for report stamps and backup names.
LocalDateTime localNow();

}  // namespace zanpo::app
