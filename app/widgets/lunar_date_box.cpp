#include "app/widgets/lunar_date_box.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

#include "core/calendar/lunar_date.h"
#include "io/utf8_view.h"

namespace zanpo::app {

LunarDateBox::LunarDateBox(QWidget* parent)
    : QWidget(parent), edit_(new QDateEdit(this)), lunar_(new QLabel(this)) {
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
