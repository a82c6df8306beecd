// The web engine's side of our web views, the plugin that the program loads
// with its first web view (app/web_engine/web_content.h): the only code that
// links the engine.
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "app/web_engine/web_content.h"

namespace zanpo::app {
namespace {

// Chromium's code for a load that was cancelled, by a newer navigation or by
// stop(): nothing failed.
constexpr int kAbortedLoad = -3;

// Pages cannot read local files, and pop-up windows are refused.
class EngineView final : public QWebEngineView, public WebContent {
 public:
  EngineView(QWidget* parent, LoadFailed failed) : QWebEngineView(parent) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(page(), &QWebEnginePage::loadingChanged, this,
            [failed = std::move(failed)](const QWebEngineLoadingInfo& info) {
              if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kAbortedLoad)
                failed(info.url());
            });
  }

  QWidget* widget() override { return this; }
  void load(const QUrl& url) override { QWebEngineView::load(url); }
  void setHtml(const QString& html) override { QWebEngineView::setHtml(html); }
  QString title() const override { return QWebEngineView::title(); }
  QUrl url() const override { return QWebEngineView::url(); }

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType) override { return nullptr; }
};

}  // namespace

class EngineViewPlugin : public QObject, public WebContentMaker {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID ZANPO_WEB_CONTENT_MAKER_IID)
  Q_INTERFACES(zanpo::app::WebContentMaker)

 public:
  // A view drawn by the graphics card would switch the whole window to GPU
  // composition, which re-creates its native window and paints it all again
  // when the first view arrives after start-up. Drawn in software, the views
  // leave the window as it is; the maker's pages need no more.
  EngineViewPlugin() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

  WebContent* make(QWidget* parent, LoadFailed failed) override { return new EngineView(parent, std::move(failed)); }
};

}  // namespace zanpo::app

#include "engine_view_plugin.moc"
