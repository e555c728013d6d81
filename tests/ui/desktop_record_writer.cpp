// The desktop window's record of a sequence of user actions, for the
// browser page's tests to compare theirs with byte for byte: the real
// window, offscreen, its clock set and its regional formats chosen.
//
//   desktop_record_writer FOLDER LOCALE TIME < actions
//
// writes the day's record file into FOLDER, as "生成记录" writes it in the
// working folder. LOCALE is a locale name such as zh_CN, TIME a local date
// and time such as 2026-03-05T21:07:00 (every clock reading gives it).
// Each line of the actions is one of, the parts separated by tabs:
//   set  TextN  text      the field's text, as typed (its rules run)
//   select  ComboN  index the selector's item, as picked
//   type  ComboN  text    the selector's box typed into: no item selected
//   run                   a click on "运行程序"
//   record                a click on "生成记录"
//   grab  PATH            the window as shown, to a PNG file (for looking
//                         at it beside the page)
// Message boxes are answered at once. Exits 1 on a malformed line or a
// record the window could not write.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextStream>
#include <cstdio>

#include "talbrix/ui/form1.h"
#include "talbrix/ui/option_selector.h"

namespace {

int Fail(const QString& why) {
  std::fprintf(stderr, "desktop_record_writer: %s\n", why.toLocal8Bit().constData());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 4) return Fail(QStringLiteral("usage: FOLDER LOCALE TIME < actions"));
  const QDateTime time = QDateTime::fromString(arguments[3], Qt::ISODate);
  if (!time.isValid()) return Fail(QStringLiteral("not a date and time: ") + arguments[3]);
  if (!QDir::setCurrent(arguments[1])) return Fail(QStringLiteral("no folder ") + arguments[1]);

  QString failure;
  talbrix::WindowOperations operations;
  operations.showMessage = [&failure](const talbrix::Message& message) {
    if (message.title == talbrix::kRecordFailureTitle) failure = QString::fromStdString(message.prompt);
  };
  operations.endApplication = [] {};
  operations.recordEnvironment.clock = [time] { return QDateTime(time); };
  operations.recordEnvironment.locale = QLocale(arguments[2]);
  talbrix::Form1 window(operations);

  QTextStream in(stdin);
  in.setEncoding(QStringConverter::Utf8);
  for (QString line; in.readLineInto(&line);) {
    const QStringList parts = line.split(QLatin1Char('\t'));
    const QString& verb = parts[0];
    if (verb == QLatin1String("run") || verb == QLatin1String("record")) {
      QPushButton* button = verb == QLatin1String("run") ? window.controls().command1
                                                         : window.controls().command2;
      QTest::mouseClick(button, Qt::LeftButton);
      if (!failure.isEmpty()) return Fail(failure);
      continue;
    }
    if (verb == QLatin1String("grab") && parts.size() == 2) {
      window.show();
      if (!QTest::qWaitForWindowExposed(&window) || !window.grab().save(parts[1])) {
        return Fail(QStringLiteral("could not grab the window to ") + parts[1]);
      }
      continue;
    }
    if (parts.size() != 3) return Fail(QStringLiteral("malformed: ") + line);
    if (verb == QLatin1String("set")) {
      auto* field = window.findChild<QLineEdit*>(parts[1]);
      if (field == nullptr) return Fail(QStringLiteral("no field ") + parts[1]);
      field->setText(parts[2]);
    } else if (verb == QLatin1String("select") || verb == QLatin1String("type")) {
      auto* selector = window.findChild<talbrix::OptionSelector*>(parts[1]);
      if (selector == nullptr) return Fail(QStringLiteral("no selector ") + parts[1]);
      if (verb == QLatin1String("select")) {
        selector->selectItem(parts[2].toInt());
      } else {
        // Typed text: the edit box emptied and written, as by the keyboard.
        selector->lineEdit()->clear();
        selector->lineEdit()->insert(parts[2]);
        emit selector->lineEdit()->textEdited(selector->lineEdit()->text());
      }
    } else {
      return Fail(QStringLiteral("unknown action: ") + verb);
    }
  }
  return 0;
}
