#pragma once
// The faces the window draws with. The label captions align their units and
// colons with runs of spaces, which only works with a font whose full-width
// characters advance 12 px and half-width ones 6 px. "宋体" is mapped to
// installed faces that keep those advances, "黑体" (the frame captions only)
// to sans faces to embolden.

#include <QFont>
#include <QString>
#include <functional>

#include "talbrix/model/run_prediction.h"

namespace talbrix {

// Maps "宋体" to AR PL UMing CN (fonts-arphic-uming), else WenQuanYi Zen
// Hei Mono (fonts-wqy-zenhei), else Noto Sans Mono CJK SC (fonts-noto-cjk);
// "黑体" to WenQuanYi Zen Hei, else Noto Sans CJK SC, else UMing. The first
// installed face wins. Safe to call more than once.
void InstallFontSubstitutions();

// The font every control but the frame captions uses: "宋体" at 12 px.
QFont WindowFont();

// Whether a font family is installed; QFontDatabase::hasFamily by default.
using FontFamilyCheck = std::function<bool(const QString& family)>;

// Whether one of the faces "宋体" is mapped to is installed, by `installed`
// (QFontDatabase::hasFamily when empty). Without one the labels lose their
// alignment: a copy built by hand on a bare system.
bool HasWindowFaces(const FontFamilyCheck& installed = {});

// What the window says once when HasWindowFaces is false: which font
// packages to install.
Message MissingFacesMessage();

}  // namespace talbrix
