#include "app/pages/memo/memo_font_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>
#include <utility>

namespace zanpo::app {
namespace {

// The sixteen colours that font dialogs have always offered.
const std::pair<const char*, QRgb> kColours[] = {
    {"黑色", 0x000000}, {"栗色", 0x800000},   {"绿色", 0x008000}, {"橄榄色", 0x808000},
    {"藏青色", 0x000080}, {"紫色", 0x800080}, {"水鸭色", 0x008080}, {"灰色", 0x808080},
    {"银色", 0xC0C0C0}, {"红色", 0xFF0000},   {"酸橙色", 0x00FF00}, {"黄色", 0xFFFF00},
    {"蓝色", 0x0000FF}, {"紫红色", 0xFF00FF}, {"浅绿色", 0x00FFFF}, {"白色", 0xFFFFFF},
};

QPixmap swatch(const QColor& colour) {
  QPixmap square(14, 14);
  square.fill(colour);
  return square;
}

// The chooser's sample is the one line box of its own group; the chooser
// fills it with Latin letters only.
QLineEdit* sampleOf(QFontDialog* fonts) {
  for (QGroupBox* group : fonts->findChildren<QGroupBox*>())
    if (auto* edit = group->findChild<QLineEdit*>()) return edit;
  return nullptr;
}

// The chooser finds a font's style by name, and with the Chinese
// translation its own names no longer match the font's English ones: the
// style is named as the face database names it.
QFont withFaceStyleName(QFont font) {
  for (const QString& style : QFontDatabase::styles(font.family()))
    if (QFontDatabase::bold(font.family(), style) == font.bold() &&
        QFontDatabase::italic(font.family(), style) == font.italic()) {
      font.setStyleName(style);
      break;
    }
  return font;
}

}  // namespace

MemoFontDialog::MemoFontDialog(QWidget* parent)
    : QDialog(parent), fonts_(new QFontDialog(this)), colours_(new QComboBox(this)) {
  setObjectName("D通用对话框");
  setWindowTitle(QStringLiteral("字体"));
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setWindowFlags(Qt::Widget);
  // Inside this dialog: its grip and margins would stand in the middle.
  fonts_->setSizeGripEnabled(false);
  fonts_->layout()->setContentsMargins(0, 0, 0, 0);
  if ((sample_ = sampleOf(fonts_))) {
    sample_->setObjectName("D编辑框_字体示例");
    sample_->setText(QString::fromUtf8(kSample));
  }

  colours_->setObjectName("D组合框_字体颜色");
  for (const auto& [name, rgb] : kColours) colours_->addItem(swatch(QColor(rgb)), QString::fromUtf8(name), QColor(rgb));
  connect(colours_, &QComboBox::currentIndexChanged, this, &MemoFontDialog::showSampleColour);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* colourCaption = new QLabel(QStringLiteral("颜色(&C)："), this);
  colourCaption->setBuddy(colours_);
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(colourCaption);
  colourRow->addWidget(colours_);
  colourRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
}

QFont MemoFontDialog::currentFont() const { return fonts_->currentFont(); }

void MemoFontDialog::setCurrentFont(const QFont& font) { fonts_->setCurrentFont(withFaceStyleName(font)); }

QColor MemoFontDialog::currentColour() const { return colours_->currentData().value<QColor>(); }

void MemoFontDialog::setCurrentColour(const QColor& colour) {
  int index = colours_->findData(colour);
  if (index < 0) {
    const int custom = colours_->findText(QStringLiteral("自定义"));
    if (custom >= 0) colours_->removeItem(custom);
    colours_->addItem(swatch(colour), QStringLiteral("自定义"), colour);
    index = colours_->count() - 1;
  }
  colours_->setCurrentIndex(index);
  showSampleColour();
}

void MemoFontDialog::showSampleColour() {
  if (sample_) sample_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(currentColour().name()));
}

}  // namespace zanpo::app
