#pragma once
// An embedded view of the maker's web pages that goes no further than http
// and https: typed addresses are checked before they are navigated, pages
// cannot read local files, pop-up windows are refused, and a page that cannot
// be loaded shows a short page of ours instead of the engine's error page.
//
// The engine itself is a plugin loaded with the first view
// (app/web_engine/web_engine_plugin.h); when it cannot be loaded, every view
// says so, with the reason, and shows nothing else.
#include <QUrl>
#include <QWidget>
#include <optional>

namespace zanpo::app {

class WebContent;

class WebView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString title READ title)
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
  // The page shown now: its title and its own address. Without the engine
  // the title is that of our page saying so.
  QString title() const;
  QUrl url() const;
  // Shows a short page of ours: `headline` in red (also the page's title),
  // then `detail`.
  void showNote(const QString& headline, const QString& detail);

 signals:
  // A page could not be loaded; the view shows our short page instead.
  void loadFailed(const QUrl& url);

 private:
  void showEngineMissing(const QString& failure);

  WebContent* content_ = nullptr;
  QUrl address_;
};

}  // namespace zanpo::app
