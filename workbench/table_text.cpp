#include "talbrix/workbench/table_text.h"

namespace talbrix::workbench {

// A quote opens a quoted cell only at the start of a cell, as spreadsheets
// write them; elsewhere it is an ordinary character (12" stays 12").
QList<QStringList> ParseCellBlock(const QString& text) {
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  bool cellStarted = false;  // something of the current row was read
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c != QLatin1Char('"')) {
        cell += c;
      } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        cell += c;
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == QLatin1Char('"') && cell.isEmpty()) {
      quoted = true;
      cellStarted = true;
    } else if (c == QLatin1Char('\t')) {
      row.append(cell);
      cell.clear();
      cellStarted = true;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      row.append(cell);
      rows.append(row);
      row.clear();
      cell.clear();
      cellStarted = false;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (cellStarted || !cell.isEmpty()) {
    row.append(cell);
    rows.append(row);
  }
  return rows;
}

QString HeadingLines(const QString& heading) {
  const qsizetype bracket = heading.indexOf(QStringLiteral("（"));
  return bracket > 0 ? heading.left(bracket) + QLatin1Char('\n') + heading.mid(bracket) : heading;
}

QString FormatCellBlock(const QList<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    for (qsizetype c = 0; c < row.size(); ++c) {
      if (c > 0) text += QLatin1Char('\t');
      QString cell = row[c];
      if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) ||
          cell.contains(QLatin1Char('\r')) || cell.startsWith(QLatin1Char('"'))) {
        cell.replace(QLatin1String("\""), QLatin1String("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
      }
      text += cell;
    }
    text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace talbrix::workbench
