#include "app/chinese_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace zanpo::app {

void useChineseSansFont(QApplication& app) {
  QFont font = QApplication::font();
  // A default face of the user's choice that has the characters stays.
  if (QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::SimplifiedChinese)) return;
  font.setFamilies({kChineseSansFamily, font.family()});
  app.setFont(font);
}

}  // namespace zanpo::app
