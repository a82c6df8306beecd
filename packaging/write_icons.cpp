// zanpo_icons DIR: the program's icon for the desktop's icon theme, painted
// at build time by the program's own picture code: the picking page's
// navigation picture, written as DIR/<n>x<n>/apps/zanpo.png at each size
// that hicolor themes look for.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>
#include <iterator>

#include "app/chinese_font.h"
#include "app/widgets/pictures.h"

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kPickingPageButton = 1;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zanpo_icons DIR\n");
    return 2;
  }
  // The glyph in the window's own face.
  zanpo::app::useChineseSansFont(app);
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  // Painted once at the largest size: a painter does not draw below one
  // pixel per point, so the smaller sizes are that picture made smaller.
  const qreal largestRatio = qreal(kIconSizes[std::size(kIconSizes) - 1]) / zanpo::app::kNavigationPictureSize;
  const QImage largest =
      zanpo::app::navigationPicture(kPickingPageButton, zanpo::app::ButtonLook::Normal, largestRatio).toImage();
  for (const int size : kIconSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QImage icon = largest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!dir.mkpath(folder) || icon.size() != QSize(size, size) ||
        !icon.save(dir.filePath(folder + QStringLiteral("/zanpo.png")))) {
      std::fprintf(stderr, "zanpo_icons: cannot write the %dx%d icon\n", size, size);
      return 1;
    }
  }
  return 0;
}
