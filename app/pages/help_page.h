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
  // loaded on the first opening that finds the machine online.
  void open();

 private:
  SettingsFile settings_;
  OpenedWebPages& opened_;
  std::function<bool()> isOnline_;
  QPlainTextEdit* text_;
  WebView* web_ = nullptr;
};

}  // namespace zanpo::app
