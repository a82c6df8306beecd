#pragma once
// The core's picking headers name a parameter `slots`, which Qt defines as a
// macro; they are read here with that macro out of the way.
#pragma push_macro("slots")
#undef slots
#include "core/picking/board_arrangement.h"
#include "core/picking/filter_table.h"
#include "core/picking/kill_state.h"
#include "core/picking/list_rule.h"
#include "core/picking/picking_report.h"
#pragma pop_macro("slots")
