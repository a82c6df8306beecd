#pragma once
// What a web view of ours asks of the web engine behind it. The engine's
// side is a Qt plugin of its own (app/web_engine/plugin), a file beside the
// program that is loaded when the first view is made, so that the window is
// up before the engine's libraries are even read; the two sides meet only
// here.
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace zanpo::app {

class WebContent {
 public:
  virtual ~WebContent() = default;
  // The engine's own widget, a child of the parent it was made for, which
  // owns it.
  virtual QWidget* widget() = 0;
  virtual void load(const QUrl& url) = 0;
  virtual void setHtml(const QString& html) = 0;
  virtual QString title() const = 0;
  virtual QUrl url() const = 0;
};

// Told the address of a page that could not be loaded; a load cancelled by a
// newer one is no failure.
using LoadFailed = std::function<void(const QUrl&)>;

// The interface the plugin offers.
class WebContentMaker {
 public:
  virtual ~WebContentMaker() = default;
  virtual WebContent* make(QWidget* parent, LoadFailed failed) = 0;
};

}  // namespace zanpo::app

// The number after the slash changes with every change to the classes above:
// a plugin built against other ones is then refused, never called.
#define ZANPO_WEB_CONTENT_MAKER_IID "example.yanxi.Zanpo.WebContentMaker/1"
Q_DECLARE_INTERFACE(zanpo::app::WebContentMaker, ZANPO_WEB_CONTENT_MAKER_IID)
