#include "window_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace talbrix {
namespace {

// Each of these advances CJK by 12 px and Latin by 6 px at 12 px; the
// proportional WenQuanYi Zen Hei and Noto Sans CJK SC do not. UMing first:
// like the Song face it stands in for, its lines are 12 px high, so the
// wrapped notes fit their labels; the other two need 16 px and more.
QStringList SongFaces() {
  return {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei Mono"),
          QStringLiteral("Noto Sans Mono CJK SC")};
}

// Captions only need a sans face to embolden. Zen Hei costs a third of the
// memory of Noto's bold face for the same captions.
QStringList HeiFaces() {
  return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("AR PL UMing CN")};
}

}  // namespace

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("宋体"), SongFaces());
  QFont::insertSubstitutions(QStringLiteral("黑体"), HeiFaces());
}

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体")});
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

bool HasWindowFaces(const FontFamilyCheck& installed) {
  const QStringList faces = SongFaces();
  return std::any_of(faces.begin(), faces.end(), [&installed](const QString& family) {
    return installed ? installed(family) : QFontDatabase::hasFamily(family);
  });
}

Message MissingFacesMessage() {
  return {MessageIcon::Warning, "缺少字体",
          "本机没有安装本程序界面排版所依据的中文字体（AR PL UMing CN、WenQuanYi Zen Hei "
          "Mono 或 Noto Sans Mono CJK SC），各标签中的文字可能无法对齐。\r\n\r\n"
          "请安装字体包 fonts-arphic-uming 和 fonts-wqy-zenhei：\r\n"
          "sudo apt install fonts-arphic-uming fonts-wqy-zenhei\r\n"
          "然后重新启动本程序。"};
}

}  // namespace talbrix
