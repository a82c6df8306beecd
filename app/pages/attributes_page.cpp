#include "app/pages/attributes_page.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/text/text_lines.h"
#include "app/widgets/read_only_text.h"
#include "core/numbers/attributes_text.h"

namespace zanpo::app {

AttributesPage::AttributesPage(int year, QWidget* parent) : QWidget(parent) {
  auto* text = new QPlainTextEdit(this);
  text_ = text;
  setYear(year);
  text->setObjectName("E编辑框");
  makeReadOnly(text);
  // The text pads its columns counting a Chinese character as two ASCII
  // ones; only a monospaced CJK face draws it that way, and wrapping would
  // break the columns.
  QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPixelSize(13);
  text->setFont(mono);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text);
}

void AttributesPage::setYear(int year) {
  text_->setPlainText(toWidgetText(QString::fromStdString(attributesText(year))));
}

}  // namespace zanpo::app
