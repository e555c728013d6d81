#pragma once
// Blocks of cells as the clipboard carries them between spreadsheets: rows
// separated by line ends, cells by tabs, a cell that holds a tab, a line end
// or a quote in double quotes (with inner quotes doubled), as Excel and
// LibreOffice copy them.

#include <QString>
#include <QStringList>
#include <QList>

namespace talbrix::workbench {

// The cells of a tab-separated block, row by row (the paste rules'
// ParseCellBlock, talbrix/project/paste.h).
QList<QStringList> ParseCellBlock(const QString& text);

// A column heading on two lines, the words above their bracketed part
// ("PCU取值\n（pcu/d）"), so that columns stay narrow.
QString HeadingLines(const QString& heading);

// `rows` as a tab-separated block, every row ended by a line end (LF).
QString FormatCellBlock(const QList<QStringList>& rows);

}  // namespace talbrix::workbench
