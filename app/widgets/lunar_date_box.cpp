#include "app/widgets/lunar_date_box.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace zanpo::app {

LunarDateBox::LunarDateBox(QWidget* parent) : QWidget(parent), edit_(new QDateEdit(this)), lunar_(new QLabel(this)) {
  edit_->setCalendarPopup(true);
  edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  layout->addWidget(lunar_, 1);
  connect(edit_, &QDateEdit::dateChanged, this, &LunarDateBox::dateChanged);
}

QDate LunarDateBox::date() const { return edit_->date(); }
void LunarDateBox::setDate(const QDate& date) { edit_->setDate(date); }
QString LunarDateBox::lunarText() const { return lunar_->text(); }

}  // namespace zanpo::app
