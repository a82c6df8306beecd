#pragma once
// Page 开奖直播: three live channels at the user's draw addresses, the
// maker's home page in front of them while nobody watches, its partners page
// below, and the box where the three addresses are typed and saved. Idle,
// watching and editing are the page's three states.
#include <QWidget>
#include <array>

#include "io/settings_file.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zanpo::app {

class OpenedWebPages;
class StatusNote;
class WebView;

class LivePage : public QWidget {
  Q_OBJECT
 public:
  LivePage(SettingsFile settings, OpenedWebPages& opened, QWidget* parent);

  // Start-up: the saved draw addresses into the edit boxes.
  void loadAddresses();
  // The navigation button's further action: the five views are created on
  // the first opening of the run, the home and partners pages loaded.
  void open();

 private:
  void createViews();
  void startWatching();
  void stopWatching();
  void editAddresses();
  void saveAddresses();
  void closeAddresses();
  void setButtonsEnabled(bool watch, bool stop, bool edit);

  SettingsFile settings_;
  OpenedWebPages& opened_;
  std::array<WebView*, 3> channels_{};
  WebView* home_ = nullptr;
  WebView* partners_ = nullptr;
  QPushButton* watch_;
  QPushButton* stop_;
  QPushButton* edit_;
  QGroupBox* addressBox_;
  std::array<QLineEdit*, 3> addresses_{};
  StatusNote* note_;
};

}  // namespace zanpo::app
