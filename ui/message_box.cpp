#include "message_box.h"

#include <QMessageBox>
#include <QString>

namespace talbrix {

void ShowMessageBox(QWidget* parent, const Message& message) {
  const QMessageBox::Icon icon =
      message.icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon;
  QMessageBox box(icon, QString::fromStdString(message.title),
                  QString::fromStdString(message.prompt), QMessageBox::Ok, parent);
  // A dialog is a window of its own and does not inherit its parent's font.
  if (parent != nullptr) box.setFont(parent->font());
  box.exec();
}

}  // namespace talbrix
