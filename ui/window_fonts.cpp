#include "window_fonts.h"

#include <QStringList>

namespace talbrix {

void InstallFontSubstitutions() {
  // Each of these advances CJK by 12 px and Latin by 6 px at 12 px; the
  // proportional WenQuanYi Zen Hei and Noto Sans CJK SC do not.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Sans Mono CJK SC"),
                              QStringLiteral("WenQuanYi Zen Hei Mono")});
  // Captions only need a bold sans face; Noto has a true bold weight.
  QFont::insertSubstitutions(QStringLiteral("黑体"),
                             {QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("WenQuanYi Zen Hei"),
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
