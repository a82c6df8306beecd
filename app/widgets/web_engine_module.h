#pragma once
// The web engine's module that the program carries inside itself: loaded
// from memory the first time a web view is made, never from a file that
// anyone else could replace, and covered by the program's own signature
// when it is updated.
#include <cstddef>
#include <span>

#include "app/widgets/web_content.h"

namespace zanpo::app {

// Before the application is made, in a program that shows web views.
void prepareForWebViews();

// Loads a module from its bytes and finds its maker of web views; null, with
// a warning, when it cannot be loaded.
MakeWebContent loadWebEngineModule(std::span<const std::byte> module);

// The module carried inside the program, loaded once; null when it cannot be.
MakeWebContent webEngineModule();

}  // namespace zanpo::app
