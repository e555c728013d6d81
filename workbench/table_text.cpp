/*
 * Converts between Qt strings and tab-separated cell blocks, the form cells take when pasted from
 * or copied to a spreadsheet. ParseCellBlock wraps the std::string parser cell by cell.
 * FormatCellBlock writes rows as tab-separated lines. HeadingLines breaks a column heading before
 * its full-width bracket.
 */
#include "talbrix/workbench/table_text.h"

#include "talbrix/project/paste.h"

namespace talbrix::workbench {

QList<QStringList> ParseCellBlock(const QString& text) {
  QList<QStringList> rows;
  // The text goes to the std::string overload as UTF-8 and each cell comes back the same way, so
  // non-ASCII cells survive the round trip.
  for (const std::vector<std::string>& cells : ParseCellBlock(text.toStdString())) {
    QStringList& row = rows.emplace_back();
    for (const std::string& cell : cells) row.append(QString::fromStdString(cell));
  }
  return rows;
}

QString HeadingLines(const QString& heading) {
  const qsizetype bracket = heading.indexOf(QStringLiteral("（"));
  // A heading with no bracket (-1) or one starting with it (0) stays whole; "A（B）" becomes
  // "A\n（B）".
  return bracket > 0 ? heading.left(bracket) + QLatin1Char('\n') + heading.mid(bracket) : heading;
}

QString FormatCellBlock(const QList<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    for (qsizetype c = 0; c < row.size(); ++c) {
      if (c > 0) text += QLatin1Char('\t');
      QString cell = row[c];
      // A cell holding a tab or line break, or starting with a quote, is quoted and its quotes
      // doubled, so a parser can read it back: a\t"b becomes "a\t""b". A quote inside an otherwise
      // plain cell is left as is.
      if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) ||
          cell.contains(QLatin1Char('\r')) || cell.startsWith(QLatin1Char('"'))) {
        cell.replace(QLatin1String("\""), QLatin1String("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
      }
      text += cell;
    }
    // Every row, the last included, ends in a newline.
    text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace talbrix::workbench
