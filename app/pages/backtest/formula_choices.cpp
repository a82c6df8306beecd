/*
 * Builds the two combo boxes the formula tabs share: one listing every formula kind with 杀肖
 * chosen, one listing the back-test ranges. Callers read these boxes through currentText() and
 * currentData().
 */
#include "app/pages/backtest/formula_choices.h"

#include <QComboBox>

#include "app/pages/backtest/backtest_page.h"
#include "core/backtest/backtest_report.h"
#include "core/formula/formula.h"
#include "io/utf8_view.h"

namespace zanpo::app {
namespace {

constexpr int kFirstRange = 1;  // 近100期

}  // namespace

QComboBox* kindChoice(const char* name, QWidget* parent) {
  auto* kind = new QComboBox(parent);
  kind->setObjectName(QString::fromUtf8(name));
  for (FormulaKind k : kFormulaKinds) kind->addItem(toQString(kindName(k)));
  kind->setCurrentText(QStringLiteral("杀肖"));
  return kind;
}

QComboBox* rangeChoice(const char* name, QWidget* parent) {
  auto* range = new QComboBox(parent);
  range->setObjectName(QString::fromUtf8(name));
  // Each item carries its count as data, so callers read the range with currentData().toInt() and
  // never parse the caption.
  for (int last : BacktestPage::kRanges) range->addItem(toQString(rangeCaption(std::size_t(last))), last);
  range->setCurrentIndex(kFirstRange);
  return range;
}

}  // namespace zanpo::app
