#pragma once
// An embedded view of the maker's web pages that goes no further than http
// and https: typed addresses are checked before they are navigated, pages
// cannot read local files, pop-up windows are refused, and a page that cannot
// be loaded shows a short page of ours instead of the engine's error page.
#include <QUrl>
#include <QWebEngineView>
#include <optional>

namespace zanpo::app {

class WebView : public QWebEngineView {
  Q_OBJECT
 public:
  WebView(const QString& objectName, const QRect& place, QWidget* parent);

  // The address a typed text stands for: without a scheme it is taken as
  // "http://"; an empty text is the empty page (an empty QUrl). None when the
  // scheme is not http or https or no host is named.
  static std::optional<QUrl> navigableAddress(const QString& typed);

  // Loads the page, or the empty page for an empty text. A refused address
  // is not loaded: the view says "网址无效！" with the text, and this returns
  // false.
  bool navigate(const QString& typed);
  // The address last navigated to (the page's own links aside), which stays
  // when the page failed and ours is shown instead.
  QUrl address() const { return address_; }

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return nullptr; }

 private:
  void showNote(const QString& headline, const QString& address);

  QUrl address_;
};

}  // namespace zanpo::app
