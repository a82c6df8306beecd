#include "app/pages/prediction_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/opened_web_pages.h"
#include "app/text/text_lines.h"
#include "app/widgets/lunar_date_box.h"
#include "app/widgets/placed.h"
#include "app/widgets/status_note.h"
#include "app/widgets/web_view.h"
#include "core/prediction/prediction.h"

namespace zanpo::app {
namespace {

const QString kMarker = QStringLiteral("分析预测=开");
const QString kNothingToCopy = QStringLiteral("请先进行分析预测。");

}  // namespace

PredictionPage::PredictionPage(SettingsFile settings, OpenedWebPages& opened, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), opened_(opened) {
  auto* prompt = new QLabel(QStringLiteral("开奖日期："), this);
  prompt->setObjectName("C标签1");
  prompt->setGeometry(12, 12, 70, 28);
  date_ = new LunarDateBox(this);
  date_->setObjectName("C农历日期框");
  date_->setGeometry(80, 12, 250, 28);
  connect(namedButton("C按钮_前一天", QStringLiteral("←前一天"), {12, 48, 100, 30}, this), &QPushButton::clicked, this,
          [this] { date_->setDate(date_->date().addDays(-1)); });
  connect(namedButton("C按钮_后一天", QStringLiteral("后一天→"), {121, 48, 100, 30}, this), &QPushButton::clicked, this,
          [this] { date_->setDate(date_->date().addDays(1)); });
  connect(namedButton("C按钮_分析预测", QStringLiteral("分析预测"), {230, 48, 100, 30}, this), &QPushButton::clicked,
          this, &PredictionPage::appendPrediction);

  reports_ = new QPlainTextEdit(this);
  reports_->setObjectName("C编辑框_分析结果");
  reports_->setGeometry(12, 86, 318, 370);
  connect(namedButton("C按钮_清空", QStringLiteral("清空"), {12, 464, 70, 30}, this), &QPushButton::clicked, reports_,
          &QPlainTextEdit::clear);
  connect(namedButton("C按钮_复制分析结果", QStringLiteral("复制分析结果"), {90, 464, 116, 30}, this),
          &QPushButton::clicked, this, &PredictionPage::copyReports);
  connect(namedButton("C按钮_复制到备忘录", QStringLiteral("复制到备忘录"), {214, 464, 116, 30}, this),
          &QPushButton::clicked, this, &PredictionPage::copyReportsToMemo);
  note_ = new StatusNote(this, "C标签_提示", "C时钟", {12, 502, 318, 30});
}

void PredictionPage::setDate(const QDate& date) { date_->setDate(date); }

void PredictionPage::open() {
  if (opened_.contains(kMarker)) return;
  const QString server = settings_.server();
  auto* dates = new WebView("C超文本浏览框1", {342, 12, 436, 200}, this);
  auto* analysis = new WebView("C超文本浏览框2", {342, 220, 436, 312}, this);
  dates->navigate(server + QStringLiteral("/soft/kaijiangriqi.htm#Zanpo"));
  analysis->navigate(server + QStringLiteral("/soft/FenXiYuCe.htm#Zanpo"));
  dates->show();
  analysis->show();
  opened_.add(kMarker);
}

void PredictionPage::appendPrediction() {
  const QDate day = date_->date();
  const std::string report =
      predictionReport(day.year(), day.month(), day.day(), window()->windowTitle().toStdString());
  reports_->moveCursor(QTextCursor::End);
  reports_->insertPlainText(toWidgetText(QString::fromStdString(report)));
  reports_->ensureCursorVisible();
}

void PredictionPage::copyReports() {
  if (reports_->document()->isEmpty()) return note_->show(kNothingToCopy);
  QGuiApplication::clipboard()->setText(toFileText(reports_->toPlainText()));
  note_->show(QStringLiteral("分析结果已经复制到剪贴板。"));
}

void PredictionPage::copyReportsToMemo() {
  if (reports_->document()->isEmpty()) return note_->show(kNothingToCopy);
  emit reportToMemo(toFileText(reports_->toPlainText()));
}

}  // namespace zanpo::app
