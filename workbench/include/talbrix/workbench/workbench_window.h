#pragma once
// The window of talbrix-assess ("Talbrix 评价工作台"): the project's inputs
// above (scenarios, cross-section, receptors, barrier, limits), its results
// below, recomputed after every edit; the 文件 menu that keeps the project
// in a file, the 编辑 menu that undoes and redoes every edit, and the 帮助
// menu with the guide. Nothing typed is lost: an open cell editor is
// written into its cell before the project is saved, exported, replaced or
// closed, and counts as an unsaved change while it is open. The window
// remembers its size, place and maximised state.

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "talbrix/workbench/project_document.h"
#include "talbrix/workbench/project_io.h"
#include "talbrix/workbench/recompute.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;

namespace talbrix::workbench {

class InputTableView;
class MapPage;
class PictureView;
class ResultTablePanel;
class RoadPage;
class BarrierPage;
class SettingsPage;

// How the window asks for file names and writes files. An empty operation
// takes the real one: the file dialogs, and the project written whole.
struct WorkbenchOperations {
  // The project file to open; empty when the user cancelled.
  std::function<QString()> chooseOpenPath;
  // The file to save to, starting from `suggested`, for files `filter`
  // lists; empty when the user cancelled.
  std::function<QString(const QString& suggested, const QString& filter)> chooseSavePath;
  ProjectWriter writeProject;
};

class WorkbenchWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(WorkbenchOperations operations = {}, QWidget* parent = nullptr);
  ~WorkbenchWindow() override;

  [[nodiscard]] ProjectDocument& document() { return document_; }
  [[nodiscard]] const Recomputer& recomputer() const { return recomputer_; }
  // The results shown now; null before the first computation ends.
  [[nodiscard]] const std::shared_ptr<const ComputedResults>& shownResults() const {
    return shown_;
  }

  [[nodiscard]] InputTableView* scenarioTable() const { return scenarios_; }
  [[nodiscard]] InputTableView* receptorTable() const { return receptors_; }
  [[nodiscard]] RoadPage* roadPage() const { return roadPage_; }
  [[nodiscard]] BarrierPage* barrierPage() const { return barrierPage_; }
  [[nodiscard]] SettingsPage* settingsPage() const { return settingsPage_; }
  [[nodiscard]] QTabWidget* inputTabs() const { return inputTabs_; }
  [[nodiscard]] QTabWidget* resultTabs() const { return resultTabs_; }
  [[nodiscard]] ResultTablePanel* profilePanel() const { return profile_; }
  [[nodiscard]] ResultTablePanel* compliancePanel() const { return compliance_; }
  [[nodiscard]] ResultTablePanel* receptorPanel() const { return receptorResults_; }
  [[nodiscard]] ResultTablePanel* designPanel() const { return design_; }
  [[nodiscard]] PictureView* chartView() const { return chart_; }
  [[nodiscard]] MapPage* mapPage() const { return mapPage_; }
  [[nodiscard]] QProgressBar* progressBar() const { return progress_; }
  // The status line's message.
  [[nodiscard]] QString statusText() const;
  // What the status line's right end says of the results.
  [[nodiscard]] QString resultsState() const;
  [[nodiscard]] QAction* action(const QString& objectName) const;

  // Reads the project file at `path` into the window; a file that cannot be
  // opened changes nothing and a box says why. Returns whether it opened.
  bool OpenPath(const QString& path);

  // Writes every open cell editor into its cell.
  void CommitEditors();
  // Whether the project has changes that are not saved, an open editor's
  // text included.
  [[nodiscard]] bool HasUnsavedChanges() const;

 public slots:
  void NewProject();
  void Open();
  bool Save();
  bool SaveAs();
  // Writes every table and the inputs to a workbook (project_workbook.h).
  void ExportExcel();
  void ExportPicture();
  // The 帮助 menu: the guide installed with the program, and 关于.
  void ShowGuide();
  void ShowAbout();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildEditMenu();
  // The input table the 编辑 menu's row and cell actions act on: the one
  // with the focus, else the one on the input page shown; null for a form.
  [[nodiscard]] InputTableView* ActiveTable() const;
  // What the status line's right end says of results just shown.
  void ShowResultsState();
  // The sizes of the picture views, for the next computations' pictures.
  void TellPictureSizes();
  // The contents of the tab pages, once the window shows.
  void BuildPages();
  void BuildInputs();
  void BuildResults();
  void UpdateTitle();
  void ShowResults(std::shared_ptr<const ComputedResults> results);
  void ShowNotice(const QString& text);
  void ShowCellProblem(const QModelIndex& index);
  // Asks whether to save unsaved changes; false when the user cancelled or
  // the save failed.
  bool MaybeSave();
  bool SaveTo(const QString& path);
  void RememberRecent(const QString& path);
  void FillRecentMenu();
  [[nodiscard]] QString ShownName() const;

  WorkbenchOperations operations_;
  ProjectDocument document_;
  Recomputer recomputer_;
  std::shared_ptr<const ComputedResults> shown_;

  QTabWidget* inputTabs_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  InputTableView* scenarios_ = nullptr;
  InputTableView* receptors_ = nullptr;
  RoadPage* roadPage_ = nullptr;
  BarrierPage* barrierPage_ = nullptr;
  SettingsPage* settingsPage_ = nullptr;
  ResultTablePanel* profile_ = nullptr;
  ResultTablePanel* compliance_ = nullptr;
  ResultTablePanel* receptorResults_ = nullptr;
  ResultTablePanel* design_ = nullptr;
  PictureView* chart_ = nullptr;
  MapPage* mapPage_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* state_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QTimer* progressDelay_ = nullptr;
  QTimer pagesTimer_;  // builds the pages once the window shows
  // 导出 Excel asked while the results followed an edit: it goes on when
  // they are the inputs' own.
  bool exportWhenCurrent_ = false;
  QTimer exportTimer_;  // starts that export once the results are shown
};

// Opens the project file that the program's `arguments` (its own name
// first) name after it, as a double click on a .tbxa file passes it.
// Returns false when none is named or it could not be opened.
bool OpenFromArguments(WorkbenchWindow& window, const QStringList& arguments);

// The window's title for a project named `name`: "NAME[*] - Talbrix 评价工作台".
QString WindowTitleFor(const QString& name);

}  // namespace talbrix::workbench
