/*
 * Shows the help as a web page while the machine is online, and otherwise the built-in text read
 * from the resource. A marker in the shared OpenedWebPages keeps each opening from reloading the
 * page. A load failure removes that marker and brings the text to the front with a line saying so.
 */
#include "app/pages/help_page.h"

#include <QFile>
#include <QPlainTextEdit>

#include "app/opened_web_pages.h"
#include "app/widgets/read_only_text.h"
#include "app/widgets/web_view.h"

// The help text is compiled into the app library, whose resources are only
// registered when asked for.
static void registerHelpText() { Q_INIT_RESOURCE(help); }

namespace zanpo::app {
namespace {

const QString kMarker = QStringLiteral("帮助=开");
const QString kUnreachable = QStringLiteral("无法连接在线帮助，以下是本软件自带的帮助。");
constexpr QRect kPlace(16, 11, 758, 520);

QString helpText() {
  registerHelpText();
  QFile file(QStringLiteral(":/help/help.txt"));
  // A resource that cannot be opened gives empty help text.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

HelpPage::HelpPage(SettingsFile settings, OpenedWebPages& opened, std::function<bool()> isOnline, QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      opened_(opened),
      isOnline_(std::move(isOnline)),
      help_(helpText()) {
  text_ = new QPlainTextEdit(help_, this);
  text_->setObjectName("I编辑框_帮助");
  text_->setGeometry(kPlace);
  makeReadOnly(text_);
}

void HelpPage::open() {
  if (!isOnline_()) {
    // An empty first line means the help text alone.
    showBuiltIn({});
    return;
  }
  if (!web_) {
    web_ = new WebView(QStringLiteral("I超文本浏览框_帮助"), kPlace, this);
    web_->show();
    // A machine that counts as online may still not reach the maker's server.
    connect(web_, &WebView::loadFailed, this, [this] {
      // Removing the marker lets the next opening navigate again.
      opened_.remove(kMarker);
      showBuiltIn(kUnreachable);
    });
  }
  web_->raise();
  // A page already loaded is only brought to the front.
  if (opened_.contains(kMarker)) return;
  web_->navigate(settings_.server() + QStringLiteral("/soft/help.html#zanpo"));
  opened_.add(kMarker);
}

void HelpPage::showBuiltIn(const QString& firstLine) {
  const QString text = firstLine.isEmpty() ? help_ : firstLine + QStringLiteral("\n\n") + help_;
  // The text is set only when it differs, so reopening keeps the reader's scroll position.
  if (text_->toPlainText() != text) text_->setPlainText(text);
  text_->raise();
}

}  // namespace zanpo::app
