#include "app/pages/help_page.h"

#include <QFile>
#include <QPlainTextEdit>

#include "app/widgets/opened_web_pages.h"
#include "app/widgets/read_only_text.h"
#include "app/widgets/web_view.h"

// The help text is compiled into the app library, whose resources are only
// registered when asked for.
static void registerHelpText() { Q_INIT_RESOURCE(help); }

namespace zanpo::app {
namespace {

const QString kMarker = QStringLiteral("帮助=开");
constexpr QRect kPlace(16, 11, 758, 520);

QString helpText() {
  registerHelpText();
  QFile file(QStringLiteral(":/help/help.txt"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

HelpPage::HelpPage(SettingsFile settings, OpenedWebPages& opened, std::function<bool()> isOnline, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), opened_(opened), isOnline_(std::move(isOnline)) {
  text_ = new QPlainTextEdit(helpText(), this);
  text_->setObjectName("I编辑框_帮助");
  text_->setGeometry(kPlace);
  makeReadOnly(text_);
}

void HelpPage::open() {
  if (!isOnline_()) {
    text_->raise();
    return;
  }
  if (!web_) {
    web_ = new WebView(QStringLiteral("I超文本浏览框_帮助"), kPlace, this);
    web_->show();
  }
  web_->raise();
  if (opened_.contains(kMarker)) return;
  web_->navigate(settings_.server() + QStringLiteral("/soft/help.html#zanpo"));
  opened_.add(kMarker);
}

}  // namespace zanpo::app
