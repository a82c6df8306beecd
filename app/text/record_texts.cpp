#include "app/text/record_texts.h"

namespace zanpo::app {
namespace {

QString unreadableReason(FileRead::Problem problem) {
  using Problem = FileRead::Problem;
  return QString::fromUtf8(problem == Problem::NotARegularFile ? record_messages::kNotARegularFile
                           : problem == Problem::TooLarge      ? record_messages::kTooLarge
                                                               : record_messages::kReadFailed);
}

}  // namespace

QString unreadableMessage(FileRead::Problem problem) {
  return QString::fromUtf8(record_messages::kUnreadable).arg(unreadableReason(problem));
}

QString backupUnreadableMessage(FileRead::Problem problem) {
  return QString::fromUtf8(record_messages::kBackupUnreadable).arg(unreadableReason(problem));
}

}  // namespace zanpo::app
