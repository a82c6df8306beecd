#include "app/widgets/lunar_date_box.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <optional>

#include "core/calendar/lunar_date.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

// A whole date: 20150208, 2015-02-08 or 2015-2-8.
const QRegularExpression kWholeDate(QStringLiteral(R"(^(\d{4})(?:(\d{2})(\d{2})|-(\d{1,2})-(\d{1,2}))$)"));
// One that cannot go on: taken as soon as its last digit is typed.
const QRegularExpression kFinishedDate(QStringLiteral(R"(^\d{8}$|^\d{4}-\d{2}-\d{2}$)"));
// The start of one, while it is typed.
const QRegularExpression kWholeDateStart(QStringLiteral(R"(^\d{0,8}$|^\d{4}-(\d{1,2}(-\d{0,2})?)?$)"));

constexpr int kTextClearance = 8;

// The toolkit's date box edits its text section by section: a whole date
// typed or pasted over the selected text left the year as it was. This one
// takes whole dates too. Typed over the whole text, the characters are
// gathered as they come, apart from the sections, until they make a date or
// something else is pressed.
class WholeDateEdit : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

  // The toolkit leaves the date's last digit against the drop-down arrow.
  QSize sizeHint() const override { return QDateEdit::sizeHint() + QSize(kTextClearance, 0); }
  QSize minimumSizeHint() const override { return QDateEdit::minimumSizeHint() + QSize(kTextClearance, 0); }

 protected:
  // A whole date pasted, in a form the sections do not take. While the
  // sections are typed, their half-typed text stays theirs.
  QValidator::State validate(QString& input, int& pos) const override {
    const QValidator::State sections = QDateEdit::validate(input, pos);
    if (sections == QValidator::Acceptable || typing_) return sections;
    if (const std::optional<QDate> date = wholeDate(input); date && sections == QValidator::Invalid) {
      input = date->toString(displayFormat());
      pos = int(input.size());
      return QValidator::Acceptable;
    }
    return sections;
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (typing_ && event->key() == Qt::Key_Backspace) {
      showText(lineEdit()->text().chopped(1));
      return;
    }
    const QString typed = (typing_ ? lineEdit()->text() : QString()) + event->text();
    const bool overWholeText = typing_ || lineEdit()->selectedText() == lineEdit()->text();
    if (overWholeText && !event->text().isEmpty() && kWholeDateStart.match(typed).hasMatch()) {
      typing_ = true;
      showText(typed);
      if (kFinishedDate.match(typed).hasMatch()) finishTyping();
      return;
    }
    finishTyping();
    QDateEdit::keyPressEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override {
    finishTyping();
    QDateEdit::focusOutEvent(event);
  }

 private:
  std::optional<QDate> wholeDate(const QString& text) const {
    const QRegularExpressionMatch whole = kWholeDate.match(text);
    if (!whole.hasMatch()) return std::nullopt;
    const bool dashed = whole.hasCaptured(4);
    const QDate date(whole.captured(1).toInt(), whole.captured(dashed ? 4 : 2).toInt(),
                     whole.captured(dashed ? 5 : 3).toInt());
    if (!date.isValid() || date < minimumDate() || date > maximumDate()) return std::nullopt;
    return date;
  }
  // Takes what was typed if it is a date ("2015-2-8" waits for Enter).
  void finishTyping() {
    if (!typing_) return;
    typing_ = false;
    if (const std::optional<QDate> date = wholeDate(lineEdit()->text())) setDate(*date);
    showText(date().toString(displayFormat()));
  }
  // Past the box's own handling of its text, which would put the sections back.
  void showText(const QString& text) {
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
  }

  bool typing_ = false;
};

}  // namespace

LunarDateBox::LunarDateBox(QWidget* parent)
    : QWidget(parent), edit_(new WholeDateEdit(this)), lunar_(new QLabel(this)) {
  // The calendar's month and day names in Chinese like the rest of the
  // window, whatever the system's language.
  edit_->setLocale(QLocale(QLocale::Chinese, QLocale::China));
  edit_->setCalendarPopup(true);
  edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  // The printed lunar calendar that the label follows covers these years; the
  // box keeps the user inside them.
  edit_->setDateRange(QDate(1901, 1, 1), QDate(2099, 12, 31));
  lunar_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  layout->addWidget(lunar_, 1);

  connect(edit_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    showLunarDate(date);
    emit dateChanged(date);
  });
  showLunarDate(edit_->date());
}

QDate LunarDateBox::date() const { return edit_->date(); }

void LunarDateBox::setDate(const QDate& date) { edit_->setDate(date); }

QString LunarDateBox::lunarText() const { return lunar_->text(); }

void LunarDateBox::showLunarDate(const QDate& date) {
  const auto lunar = lunarDate(date.year(), date.month(), date.day());
  lunar_->setText(lunar ? toQString(zanpo::lunarText(*lunar)) : QString());
}

}  // namespace zanpo::app
