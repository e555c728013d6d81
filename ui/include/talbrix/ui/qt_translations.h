#pragma once
// Qt's own texts in the window's language: the OK button of a message box,
// the context menu of a field ("撤销", "复制", …).

class QCoreApplication;

namespace talbrix {

// Installs Qt's simplified-Chinese translations (qtbase_zh_CN.qm from Qt's
// translations folder, Debian's qt6-translations-l10n) into `application`,
// whatever the system's locale, since every other text of the programs is
// Chinese. Returns false, and changes nothing, when they are not installed.
bool InstallQtChineseTranslations(QCoreApplication& application);

}  // namespace talbrix
