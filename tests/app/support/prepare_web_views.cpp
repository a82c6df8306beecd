// Linked into every app test: before the test's application is made, the
// process is prepared for the web engine plugin as the program's main()
// prepares it, since any window of a test may make web views.
#include <QtGlobal>

#include "app/web_engine/web_engine_plugin.h"

namespace {

void prepare() { zanpo::app::prepareForWebViews(); }
Q_CONSTRUCTOR_FUNCTION(prepare)

}  // namespace
