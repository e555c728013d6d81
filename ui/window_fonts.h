#pragma once
// The faces the window draws with. The label captions align their units and
// colons with runs of spaces, which only works with a font whose full-width
// characters advance 12 px and half-width ones 6 px; "宋体" and "黑体" are
// mapped to installed faces that keep those advances.

#include <QFont>

namespace talbrix {

// Maps "宋体" and "黑体" to installed faces (AR PL UMing CN, Noto Sans Mono
// CJK SC or WenQuanYi Zen Hei Mono for the first; Noto Sans CJK SC or
// WenQuanYi Zen Hei for the second), first installed face wins. Needs a
// QGuiApplication; safe to call more than once.
void InstallFontSubstitutions();

// The font every control but the frame captions uses: "宋体" at 12 px.
QFont WindowFont();

}  // namespace talbrix
