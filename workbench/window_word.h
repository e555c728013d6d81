#pragma once
// The workbench's fixed words (window_words.h) as the window's texts.

#include <QString>
#include <string_view>

#include "talbrix/project/window_words.h"

namespace talbrix::workbench {

// The word of `key`.
inline QString Word(std::string_view key) {
  const std::string_view text = WindowWordText(key);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A command's word with its keyboard mnemonic: "新建(&N)", "打开(&O)…".
inline QString Command(std::string_view key, QChar mnemonic) {
  const QString text = Word(key);
  const QString mark = QStringLiteral("(&%1)").arg(mnemonic);
  const QChar ellipsis(0x2026);
  return text.endsWith(ellipsis) ? text.chopped(1) + mark + ellipsis : text + mark;
}

}  // namespace talbrix::workbench
