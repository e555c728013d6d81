#pragma once
// The model's messages as modal message boxes of the toolkit.

#include "talbrix/model/run_prediction.h"

class QWidget;

namespace talbrix {

// Shows `message` in a modal box over `parent` with an OK button and either
// no icon or the warning icon, and returns once the user has closed it.
void ShowMessageBox(QWidget* parent, const Message& message);

}  // namespace talbrix
