#pragma once
// The main window: the road, traffic and receiver fields, the option
// selectors, the result list and the two buttons, with the rules that keep
// derived fields and enabled states in step.

#include <QWidget>
#include <array>
#include <functional>

#include "talbrix/model/inputs.h"
#include "talbrix/model/model_state.h"
#include "talbrix/model/run_prediction.h"
#include "talbrix/record/save_record.h"
#include "talbrix/report/result_list.h"
#include "talbrix/ui/form1_controls.h"

namespace talbrix {

// How the window talks to the user beyond its own controls. An empty
// operation takes the real one: a modal QMessageBox over the window,
// QCoreApplication::exit(0), and QFontDatabase::hasFamily.
struct WindowOperations {
  std::function<void(const Message&)> showMessage;  // returns when closed
  std::function<void()> endApplication;             // called by the validity stop
  std::function<bool(const QString&)> fontInstalled;  // whether a font family is
  // The clock, regional formats and file operations of "生成记录"; empty
  // members take the system's.
  RecordEnvironment recordEnvironment;
};

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // Creates every control and runs LoadDefaults: the window is ready to show,
  // fixed at 1033 × 583 px, centred on the primary screen, with the focus on
  // Command1. ModelState starts at 0 and the list empty. When none of the
  // faces its labels are laid out for is installed, the window says so once,
  // just after it is first shown, and names the font packages.
  explicit Form1(WindowOperations operations = {}, QWidget* parent = nullptr);

  [[nodiscard]] const Form1Controls& controls() const { return c_; }
  // The state of the model: 0 everywhere until a run assigns it.
  [[nodiscard]] const ModelState& modelState() const { return state_; }
  // The lines of the last complete run, as List1 shows them.
  [[nodiscard]] const ResultList& resultList() const { return results_; }
  // What a run reads of the selectors: −1 where the user typed.
  [[nodiscard]] SelectedIndices selectedIndices() const;

 public slots:
  // Command1: one run of the model on the current fields and selectors. A
  // refused run shows why and changes neither the list nor ModelState; the
  // validity stop ends the application after its message.
  void OnCommand1Clicked();
  // Command2: appends the record of the last run to the day's record file
  // in the working folder; shows a box only when that failed or characters
  // had to be written as "?". Changes nothing in the window or the model.
  void OnCommand2Clicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  // Says which font packages to install; once, after the first show.
  void SayFacesMissing();

 private:
  void LoadDefaults();
  void ConnectRules();
  void UpdateNightHours();
  void UpdatePropagationDistance();
  void UpdateDerivedField(const DerivedField& derived);
  [[nodiscard]] FieldTexts CurrentTexts(std::array<std::string, kFieldCount>& storage) const;
  [[nodiscard]] std::array<QWidget*, 7> SwitchedControls() const;
  void ApplySelectionRule(Selector selector);
  void MirrorResultList();

  WindowOperations operations_;
  bool facesChecked_ = false;
  Form1Controls c_;
  ModelState state_;
  ResultList results_;
};

}  // namespace talbrix
