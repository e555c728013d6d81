#pragma once
// An editable drop-down list with the selection the model reads: either one
// of its items, or none once the user has typed into its text box.

#include <QComboBox>

class QKeyEvent;

namespace talbrix {

class OptionSelector : public QComboBox {
  Q_OBJECT

 public:
  // An editable selector without completion that never inserts what the user
  // types.
  explicit OptionSelector(QWidget* parent = nullptr);

  // The selected item, 0 for the first; −1 when the user has typed into the
  // text box since the last selection, or when the list is empty.
  // QComboBox::currentIndex() still names the previous item after typing.
  [[nodiscard]] int selectedIndex() const;

  // Selects item `index` (0 ≤ index < count()) as a pick by the user would:
  // the text box shows the item from its start and itemSelected is emitted,
  // also when the item was selected already. Use this, not
  // setCurrentIndex, from code.
  void selectItem(int index);

 signals:
  // An item became the selected one, picked with mouse or keyboard or by
  // selectItem. Never emitted while the user types.
  void itemSelected(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Opens the list at least as wide as its longest item, so no item is cut.
  void showPopup() override;

 private:
  void OnActivated(int index);

  bool typed_ = false;
};

}  // namespace talbrix
