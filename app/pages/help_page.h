#pragma once
// Page 帮助: the maker's online help while the machine is online, our own
// help text otherwise; the choice is made again at every opening.
#include <QWidget>
#include <functional>

#include "io/online.h"
#include "io/settings_file.h"

class QPlainTextEdit;

namespace zanpo::app {

class OpenedWebPages;
class WebView;

class HelpPage : public QWidget {
  Q_OBJECT
 public:
  HelpPage(SettingsFile settings, OpenedWebPages& opened, std::function<bool()> isOnline = isProbablyOnline,
           QWidget* parent = nullptr);

  // The navigation button's further action. The web help is created and
  // loaded on the first opening that finds the machine online; when it
  // cannot be loaded, the built-in help comes to the front with a line
  // saying so, and the next opening tries the web help again.
  void open();

 private:
  // The built-in help in front, below a first line when there is one.
  void showBuiltIn(const QString& firstLine);

  SettingsFile settings_;
  OpenedWebPages& opened_;
  std::function<bool()> isOnline_;
  QString help_;
  QPlainTextEdit* text_;
  WebView* web_ = nullptr;
};

}  // namespace zanpo::app
