#include "app/widgets/web_view.h"

#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/web_engine/web_engine_plugin.h"

namespace zanpo::app {
namespace {

// A scheme is a letter, then letters, digits, "+", "-" or "."; "host:8080"
// is a host with a port, not a scheme.
bool hasScheme(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(?!\\d+(/|$))"));
  return scheme.match(text).hasMatch();
}

const QString kEngineMissing = QStringLiteral("网页组件无法加载");

// Our short pages: a red headline, then the detail (an address, a reason),
// close enough together that two lines of detail fit a live channel's pane.
QString noteBody(const QString& headline, const QString& detail) {
  return QStringLiteral("<h3 style=\"color: #c00000; margin: 0 0 8px\">%1</h3>"
                        "<p style=\"word-break: break-all; margin: 0\">%2</p>")
      .arg(headline, detail.toHtmlEscaped());
}

}  // namespace

WebView::WebView(const QString& objectName, const QRect& place, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  setGeometry(place);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const WebEngine& engine = webEngine();
  if (!engine.maker) {
    showEngineMissing(engine.failure);
  } else {
    content_ = engine.maker->make(this, [this](const QUrl& url) {
      showNote(QStringLiteral("无法打开网页"), url.toDisplayString());
      emit loadFailed(url);
    });
    layout->addWidget(content_->widget());
  }
  // The view takes the focus for what it shows, so that a page can give it
  // its place in the Tab order, the engine's widgets inside it included.
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(layout->itemAt(0)->widget());
}

// Drawn by Qt itself, in the look of our web pages; the reason can be
// selected and copied.
void WebView::showEngineMissing(const QString& failure) {
  auto* note = new QTextBrowser(this);
  note->setFrameShape(QFrame::NoFrame);
  note->setStyleSheet(QStringLiteral("QTextBrowser { background: white; color: #333333; }"));
  note->document()->setDocumentMargin(12);
  note->setHtml(noteBody(kEngineMissing, failure));
  layout()->addWidget(note);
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
  if (!content_) return true;
  if (url->isEmpty())
    content_->setHtml(QString());
  else
    content_->load(*url);
  return true;
}

QString WebView::title() const { return content_ ? content_->title() : kEngineMissing; }

QUrl WebView::url() const { return content_ ? content_->url() : QUrl(); }

void WebView::showNote(const QString& headline, const QString& detail) {
  if (!content_) return;
  content_->setHtml(
      QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                     "<body style=\"font-family: sans-serif; color: #333; margin: 12px\">%2</body></html>")
          .arg(headline, noteBody(headline, detail)));
}

}  // namespace zanpo::app
