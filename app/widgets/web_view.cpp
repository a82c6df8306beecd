#include "app/widgets/web_view.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

namespace zanpo::app {
namespace {

// Chromium's code for a load that was cancelled, by a newer navigation or by
// stop(): nothing failed.
constexpr int kAbortedLoad = -3;

// A scheme is a letter, then letters, digits, "+", "-" or "."; "host:8080"
// is a host with a port, not a scheme.
bool hasScheme(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(?!\\d+(/|$))"));
  return scheme.match(text).hasMatch();
}

// A view drawn by the graphics card would switch the whole window to GPU
// composition, which re-creates its native window and paints it all again
// when the first view arrives after start-up. Drawn in software, the views
// leave the window as it is; the maker's pages need no more.
QWidget* inSoftwareRenderedWindow(QWidget* parent) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  return parent;
}

}  // namespace

WebView::WebView(const QString& objectName, const QRect& place, QWidget* parent)
    : QWebEngineView(inSoftwareRenderedWindow(parent)) {
  setObjectName(objectName);
  setGeometry(place);
  QWebEngineSettings* s = settings();
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || info.errorCode() == kAbortedLoad) return;
    showNote(QStringLiteral("无法打开网页"), info.url().toDisplayString());
  });
}

std::optional<QUrl> WebView::navigableAddress(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return QUrl();
  const QUrl url(hasScheme(text) ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return std::nullopt;
  return url;
}

bool WebView::navigate(const QString& typed) {
  const std::optional<QUrl> url = navigableAddress(typed);
  if (!url) {
    address_ = QUrl();
    showNote(QStringLiteral("网址无效！"), typed.trimmed());
    return false;
  }
  address_ = *url;
  if (url->isEmpty())
    setHtml(QString());
  else
    load(*url);
  return true;
}

void WebView::showNote(const QString& headline, const QString& address) {
  setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                         "<body style=\"font-family: sans-serif; color: #333; margin: 12px\">"
                         "<h3 style=\"color: #c00000\">%1</h3><p style=\"word-break: break-all\">%2</p>"
                         "</body></html>")
              .arg(headline, address.toHtmlEscaped()));
}

}  // namespace zanpo::app
