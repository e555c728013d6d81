#pragma once
// The faces the window draws with. The label captions align their units and
// colons with runs of spaces, which only works with a font whose full-width
// characters advance 12 px and half-width ones 6 px. "宋体" is mapped to
// installed faces that keep those advances, "黑体" (the frame captions only)
// to sans faces to embolden.

#include <QFont>

namespace talbrix {

// Maps "宋体" to AR PL UMing CN (fonts-arphic-uming), else WenQuanYi Zen
// Hei Mono (fonts-wqy-zenhei), else Noto Sans Mono CJK SC (fonts-noto-cjk);
// "黑体" to WenQuanYi Zen Hei, else Noto Sans CJK SC, else UMing. The first
// installed face wins. Safe to call more than once.
void InstallFontSubstitutions();

// The font every control but the frame captions uses: "宋体" at 12 px.
QFont WindowFont();

}  // namespace talbrix
