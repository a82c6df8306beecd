#pragma once
// Page 分析预测: the draw date with its lunar display, the prediction
// reports that accumulate in one box, their copy to the clipboard or the
// memo, and two of the maker's pages, loaded on the page's first opening.
#include <QWidget>

#include "io/settings_file.h"

class QPlainTextEdit;

namespace zanpo::app {

class LunarDateBox;
class OpenedWebPages;
class StatusNote;
class WebView;

class PredictionPage : public QWidget {
  Q_OBJECT
 public:
  PredictionPage(SettingsFile settings, OpenedWebPages& opened, QWidget* parent);

  void setDate(const QDate& date);
  // The navigation button's further action: the web views are created and
  // loaded on the first opening of the run only.
  void open();

 signals:
  // 复制到备忘录 with the whole report box; MainWindow appends and saves.
  void reportToMemo(const QString& reports);

 private:
  void appendPrediction();
  void copyReports();
  void copyReportsToMemo();

  SettingsFile settings_;
  OpenedWebPages& opened_;
  LunarDateBox* date_;
  QPlainTextEdit* reports_;
  StatusNote* note_;
};

}  // namespace zanpo::app
