#pragma once
// How the records page names a history to the player: "4,288 期（至
// 2025-12-28）", and the question before 恢复, which names both files.
#include <QString>

#include "core/records/history_extent.h"
#include "io/record_store.h"

namespace zanpo::app {

// The draws with a thousands separator, and the newest draw's date when
// there is one.
QString extentText(const HistoryExtent& extent);

// Asked before 恢复 trades the two files; both are there to be read, the
// record file possibly missing.
QString restoreQuestion(const RecordStore::RestoreSides& sides);

}  // namespace zanpo::app
