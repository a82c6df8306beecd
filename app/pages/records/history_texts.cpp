#include "app/pages/records/history_texts.h"

#include <QLocale>

namespace zanpo::app {
namespace {

// "备份有 5 期（至 1993-01-14）", or that the file holds no draw it can read.
QString sideText(const QString& has, const QString& whose, const HistoryExtent& extent) {
  return extent.noHistory() ? whose + QStringLiteral("的文件无法解读（记录密钥不对？）") : has + extentText(extent);
}

}  // namespace

QString extentText(const HistoryExtent& extent) {
  // The grouping players write, whatever the machine's language.
  const QString draws = QLocale(QLocale::English).toString(qulonglong(extent.draws)) + QStringLiteral(" 期");
  const std::string& d = extent.newestDate;
  if (d.size() != 8) return draws;
  return draws + QStringLiteral("（至 %1-%2-%3）")
                     .arg(QString::fromStdString(d.substr(0, 4)), QString::fromStdString(d.substr(4, 2)),
                          QString::fromStdString(d.substr(6, 2)));
}

QString restoreQuestion(const RecordStore::RestoreSides& sides) {
  const QString backup = sideText(QStringLiteral("备份有 "), QStringLiteral("备份"), sides.backup.extent);
  if (sides.current.outcome == FileRead::Outcome::Missing)
    return backup + QStringLiteral("，现在没有开奖记录。恢复后，备份仍然保留。是否恢复？");
  return backup + QStringLiteral("，") + sideText(QStringLiteral("现有 "), QStringLiteral("现有"), sides.current.extent) +
         QStringLiteral("。恢复后，现有的记录保存为备份，可再恢复回来。是否恢复？");
}

}  // namespace zanpo::app
