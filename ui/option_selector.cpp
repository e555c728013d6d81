#include "talbrix/ui/option_selector.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <QLineEdit>

namespace talbrix {

OptionSelector::OptionSelector(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  // textEdited, unlike textChanged, comes only from the user's keys and
  // pastes, never from the item text the selector writes itself.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
  // Qt would select an item whose text equals the typed text when editing
  // finishes; typing never selects an item here.
  disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
  // activated covers every pick by the user: popup, arrow keys, wheel.
  connect(this, &QComboBox::activated, this, &OptionSelector::OnActivated);
}

int OptionSelector::selectedIndex() const { return typed_ ? -1 : currentIndex(); }

void OptionSelector::selectItem(int index) {
  setCurrentIndex(index);
  // setCurrentIndex leaves typed text in place when the index is unchanged.
  setEditText(itemText(index));
  OnActivated(index);
}

void OptionSelector::OnActivated(int index) {
  typed_ = false;
  // An item longer than the box shows its beginning, not its end.
  lineEdit()->setCursorPosition(0);
  emit itemSelected(index);
}

void OptionSelector::showPopup() {
  const QFontMetrics metrics(view()->font());
  int widest = view()->sizeHintForColumn(0);
  for (int i = 0; i < count(); ++i) {
    widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
  }
  // Room for the frame, the item's margins and a scroll bar.
  const int extra = 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                    2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
  view()->setMinimumWidth(widest + extra);
  QComboBox::showPopup();
}

void OptionSelector::keyPressEvent(QKeyEvent* event) {
  const bool wasTyped = typed_;
  const int before = currentIndex();
  QComboBox::keyPressEvent(event);
  // QComboBox moves only to another item, so after typing an arrow key at
  // the end of the list would pick nothing; here it picks the end item.
  const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  if (arrow && event->modifiers() == Qt::NoModifier && wasTyped && typed_ &&
      currentIndex() == before && before >= 0) {
    selectItem(before);
  }
}

}  // namespace talbrix
