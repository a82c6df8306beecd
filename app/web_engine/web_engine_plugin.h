#pragma once
// The plugin file that holds the web engine's side of the web views, beside
// the program: loaded the first time a web view is made, so that starting
// the program never waits for the engine's libraries.
#include <QString>

#include "app/web_engine/web_content.h"

namespace zanpo::app {

// Before the application is made, in a program that shows web views.
void prepareForWebViews();

// The engine as far as its plugin could be loaded: a maker of views, or why
// there is none, in words for the user.
struct WebEngine {
  WebContentMaker* maker = nullptr;
  QString failure;
};

// The plugin's file name, and its path beside the running program.
inline constexpr char kWebEnginePluginName[] = "libzanpo_web_engine.so";
QString webEnginePluginFile();

// Loads the plugin from `file`. A plugin that loaded stays loaded for the
// rest of the run.
WebEngine loadWebEngine(const QString& file);

// The plugin beside the program, loaded once.
const WebEngine& webEngine();

}  // namespace zanpo::app
