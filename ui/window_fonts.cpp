/*
 * Turns the layout's two font faces into Qt font settings. Each face's family name is mapped to
 * its list of substitute families, the window font is built from the window face at the layout's
 * pixel size, and the installed check looks for any of the window face's substitutes. The mapping
 * takes effect only once InstallFontSubstitutions has registered it.
 */
#include "window_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <span>
#include <string_view>

#include "talbrix/calculator/layout.h"

namespace talbrix {
namespace {

// Keeps the layout's order, which is the order in which Qt tries the substitutes.
QStringList Faces(std::span<const std::string_view> names) {
  QStringList faces;
  for (const std::string_view name : names) {
    // The size is passed explicitly because a string_view need not end in a null character.
    faces << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
  return faces;
}

QString Family(const calculator::FontFace& face) {
  return QString::fromUtf8(face.family.data(), static_cast<qsizetype>(face.family.size()));
}

QStringList SongFaces() { return Faces(calculator::kWindowFace.substitutes); }
QStringList HeiFaces() { return Faces(calculator::kCaptionFace.substitutes); }

}  // namespace

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(Family(calculator::kWindowFace), SongFaces());
  QFont::insertSubstitutions(Family(calculator::kCaptionFace), HeiFaces());
}

QFont WindowFont() {
  QFont font;
  font.setFamilies({Family(calculator::kWindowFace)});
  // A pixel size, not a point size, keeps the glyph advances that the labels' space runs rely on
  // independent of the screen's point-to-pixel ratio.
  font.setPixelSize(calculator::kWindowFontPixels);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

// True as soon as one substitute is found. An empty `installed` falls back to QFontDatabase, and
// an empty substitute list gives false.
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
