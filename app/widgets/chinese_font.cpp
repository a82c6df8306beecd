#include "app/widgets/chinese_font.h"

#include <QApplication>
#include <QFont>

namespace zanpo::app {

void useChineseSansFont(QApplication& app) {
  QFont font = QApplication::font();
  font.setFamilies({kChineseSansFamily, font.family()});
  app.setFont(font);
}

}  // namespace zanpo::app
