#include "window_fonts.h"

#include <QStringList>

namespace talbrix {

void InstallFontSubstitutions() {
  // Each of these advances CJK by 12 px and Latin by 6 px at 12 px; the
  // proportional WenQuanYi Zen Hei and Noto Sans CJK SC do not. UMing first:
  // like the Song face it stands in for, its lines are 12 px high, so the
  // wrapped notes fit their labels; the other two need 16 px and more.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("WenQuanYi Zen Hei Mono"),
                              QStringLiteral("Noto Sans Mono CJK SC")});
  // Captions only need a sans face to embolden. Zen Hei costs a third of
  // the memory of Noto's bold face for the same captions.
  QFont::insertSubstitutions(QStringLiteral("黑体"),
                             {QStringLiteral("WenQuanYi Zen Hei"),
                              QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("AR PL UMing CN")});
}

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体")});
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

}  // namespace talbrix
