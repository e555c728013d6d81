/*
 * Builds the workbench's main window and ties its project document, background recomputer and
 * pages together. The constructor lays out only the tab frame, menus and status line, and builds
 * the pages from a zero-delay timer. After that, each edit of the document schedules a
 * recomputation and each replacement (new or opened project) starts one at once. The recomputer's
 * results reach ShowResults, which fills the result pages, and its busy signal drives the progress
 * bar and the results state label. File commands go through CommitEditors and MaybeSave, so text
 * in an open cell editor counts as an edit. Exports wait for results of the current generation,
 * and recent files, the last folder and the window geometry are kept in QSettings.
 */
#include "talbrix/messages/catalogue.h"
#include "talbrix/workbench/workbench_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUndoStack>
#include <algorithm>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "talbrix/assessment/translation.h"
#include "talbrix/plot/chart.h"
#include "talbrix/workbench/input_forms.h"
#include "talbrix/workbench/input_table_view.h"
#include "talbrix/workbench/map_page.h"
#include "talbrix/workbench/picture_reading.h"
#include "talbrix/workbench/project_file.h"
#include "talbrix/workbench/project_workbook.h"
#include "talbrix/project/input_words.h"
#include "talbrix/project/report_tables.h"
#include "talbrix/workbench/result_views.h"
#include "window_word.h"

// The guide lives in this library's resources; a static library must
// register them itself. Outside the namespace, as Q_INIT_RESOURCE requires.
static void RegisterGuide() { Q_INIT_RESOURCE(guide); }

namespace talbrix::workbench {
namespace {

// RememberRecent drops the oldest entries beyond this many.
constexpr int kMaxRecentFiles = 8;
// QSettings keys: the recent-files list, the folder last opened or saved in, and the geometry
// saved when the window closes.
const QString kRecentKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");
const QString kGeometryKey = QStringLiteral("windowGeometry");
// A computation that takes longer than this shows the progress bar.
constexpr int kProgressDelayMs = 100;

// Built from kProjectExtension and shared by the open and save-as dialogs.
QString ProjectFilter() {
  return QStringLiteral("Talbrix 评价项目 (*.%1)").arg(QLatin1String(kProjectExtension.data()));
}

// The home folder until RememberRecent has stored a folder.
QString LastFolder() {
  return QSettings().value(kFolderKey, QDir::homePath()).toString();
}

// A table page: the table and the buttons that add and remove rows.
QWidget* TablePage(InputTableView* table, const QString& note) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // Stretch 1 gives the table all spare height; the button row keeps its natural height.
  layout->addWidget(table, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(Word("addRow"), page);
  auto* remove = new QPushButton(Word("removeRow"), page);
  QObject::connect(add, &QPushButton::clicked, table, &InputTableView::AddRow);
  QObject::connect(remove, &QPushButton::clicked, table, &InputTableView::RemoveSelectedRows);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  auto* label = new QLabel(note, page);
  label->setWordWrap(true);
  // Muted text, so the note reads as a hint beside the buttons.
  label->setForegroundRole(QPalette::PlaceholderText);
  buttons->addWidget(label, 1);
  layout->addLayout(buttons);
  return page;
}

// Puts `page` into the empty tab page `container`.
void Fill(QWidget* container, QWidget* page) {
  // Gives the container a new layout, so each container is filled only once; BuildPages returns
  // early after its first run.
  auto* layout = new QVBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
}

// Reads the project file on a thread of its own while the window keeps
// painting: a large project takes a moment to read. What the user does
// meanwhile waits until it is read.
Result<Project> LoadWhilePainting(const QString& path) {
  // LoadProject runs on a pool thread and touches no widgets; the result comes back through the
  // future.
  QFuture<std::optional<Result<Project>>> loading = QtConcurrent::run(
      [path]() -> std::optional<Result<Project>> { return LoadProject(path); });
  QEventLoop loop;
  QFutureWatcher<std::optional<Result<Project>>> watcher;
  // Connected before setFuture, so the finished signal cannot slip past the loop.
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(loading);
  // Skipped when reading has already ended; otherwise the loop repaints the window but holds
  // keyboard and mouse input until the watcher quits it.
  if (!loading.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // The lambda always returns a value, so the optional is always engaged here.
  return *loading.result();
}

}  // namespace

QString WindowTitleFor(const QString& name) {
  // Qt shows the modified mark at [*] when setWindowModified is true, as UpdateTitle sets it.
  return Word("title").arg(name + QStringLiteral("[*]"));
}

bool OpenFromArguments(WorkbenchWindow& window, const QStringList& arguments) {
  // arguments[0] is the program; only the second argument is opened. False when there is none or
  // opening it fails.
  return arguments.size() > 1 && window.OpenPath(arguments[1]);
}

WorkbenchWindow::WorkbenchWindow(WorkbenchOperations operations, QWidget* parent)
    : QMainWindow(parent), operations_(std::move(operations)) {
  // The libraries' reasons in the command line's Chinese words, whatever
  // the locale: every text of the window is Chinese.
  SetMessageLanguage(MessageLanguage::Chinese);
  // The frame first: the tabs with empty pages, the menus and the status
  // line. The pages fill in once the window shows (BuildPages), so that it
  // shows as soon as a bare window would.
  inputTabs_ = new QTabWidget(this);
  // BuildInputs fills these pages by index 0 to 4, so the order of kInputPageNames must match the
  // pages it puts there.
  for (const std::string_view title : kInputPageNames) {
    inputTabs_->addTab(new QWidget(inputTabs_), QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
  resultTabs_ = new QTabWidget(this);
  for (const std::string_view title : kResultPageNames) {
    // BuildResults fills these pages by index and ShowResultsState names them by the same index,
    // so kResultPageNames must keep that order.
    resultTabs_->addTab(new QWidget(resultTabs_), QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(inputTabs_);
  splitter->addWidget(resultTabs_);
  // Neither half can be dragged to nothing.
  splitter->setChildrenCollapsible(false);
  splitter->setSizes({330, 470});
  setCentralWidget(splitter);
  BuildMenus();

  progress_ = new QProgressBar(this);
  progress_->setRange(0, 0);  // a computation has no known end
  progress_->setMaximumWidth(160);
  progress_->hide();
  state_ = new QLabel(this);
  statusBar()->addPermanentWidget(progress_);
  statusBar()->addPermanentWidget(state_);
  progressDelay_ = new QTimer(this);
  progressDelay_->setSingleShot(true);
  progressDelay_->setInterval(kProgressDelayMs);
  // The bar appears only if a computation is still busy kProgressDelayMs after it starts; short
  // runs never flash it.
  connect(progressDelay_, &QTimer::timeout, progress_, &QWidget::show);
  connect(&recomputer_, &Recomputer::busyChanged, this, [this](bool busy) {
    if (busy) {
      state_->setText(Word("computing"));
    } else {
      // On becoming idle the label shows the results' state again; ShowResultsState leaves it as
      // it is unless the shown results are the current generation's.
      ShowResultsState();
    }
    if (busy) {
      progressDelay_->start();
    } else {
      progressDelay_->stop();
      progress_->hide();
    }
  });
  connect(&recomputer_, &Recomputer::computed, this, &WorkbenchWindow::ShowResults);
  connect(&document_, &ProjectDocument::edited, this, [this] {
    // Sizes are told before each computation so that pictures are drawn for the views as they are
    // now.
    TellPictureSizes();
    // An edit only schedules a run; a replaced project starts one at once.
    recomputer_.Schedule(document_.inputs());
  });
  connect(&document_, &ProjectDocument::replaced, this, [this] {
    TellPictureSizes();
    recomputer_.StartNow(document_.inputs());
  });
  connect(&document_, &ProjectDocument::stateChanged, this, &WorkbenchWindow::UpdateTitle);

  // Where and how large it was last time; maximised if it was.
  if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray())) resize(1280, 820);
  // Sets the title before any project is opened, showing the untitled name.
  UpdateTitle();
  pagesTimer_.setSingleShot(true);
  connect(&pagesTimer_, &QTimer::timeout, this, &WorkbenchWindow::BuildPages);
  exportTimer_.setSingleShot(true);
  exportTimer_.setInterval(0);
  connect(&exportTimer_, &QTimer::timeout, this, &WorkbenchWindow::ExportExcel);
  // Zero delay: BuildPages runs once the event loop turns, after the window can show.
  pagesTimer_.start(0);
}

void WorkbenchWindow::BuildPages() {
  // scenarios_ is set by BuildInputs, so this guard makes the build happen once.
  if (scenarios_ != nullptr) return;
  BuildInputs();
  BuildResults();
  TellPictureSizes();
  // Any results computed before the pages existed were kept but not shown; this run fills the
  // pages.
  recomputer_.StartNow(document_.inputs());
}

void WorkbenchWindow::TellPictureSizes() {
  // chart_ is null until BuildResults, and the map page is built in the same call.
  if (chart_ == nullptr) return;
  recomputer_.SetPictureSizes({chart_->WantedSize(), mapPage_->view()->WantedSize()});
}

WorkbenchWindow::~WorkbenchWindow() {
  // The pages, their cell editors and the input models work on document_,
  // and an open editor commits its text as it closes: they go first, while
  // document_ is still there, not with QWidget's children after it.
  delete centralWidget();
  // The scenario and receptor models are parented directly to the window, so they are deleted here
  // while document_ still exists.
  qDeleteAll(findChildren<InputTableModel*>(Qt::FindDirectChildrenOnly));
}

void WorkbenchWindow::BuildInputs() {
  auto* scenarioModel = new ScenarioTableModel(document_, this);
  // The view holds the model by reference; the window owns it.
  scenarios_ = new InputTableView(*scenarioModel);
  scenarios_->setObjectName(QStringLiteral("scenarios"));
  Fill(inputTabs_->widget(0),
       TablePage(scenarios_, QStringLiteral("每行一个预测年份或交通量方案；可从 Excel 粘贴。")));
  roadPage_ = new RoadPage(document_);
  Fill(inputTabs_->widget(1), roadPage_);
  auto* receptorModel = new ReceptorTableModel(document_, this);
  receptors_ = new InputTableView(*receptorModel);
  receptors_->setObjectName(QStringLiteral("receptors"));
  Fill(inputTabs_->widget(2),
       TablePage(receptors_, QStringLiteral("每行一个敏感目标；空格取默认值（见列标题的提示）。")));
  barrierPage_ = new BarrierPage(document_);
  Fill(inputTabs_->widget(3), barrierPage_);
  settingsPage_ = new SettingsPage(document_);
  Fill(inputTabs_->widget(4), settingsPage_);

  // The three editable tables: scenarios, receptors and the settings page's limit table.
  for (InputTableView* table : {scenarios_, receptors_, settingsPage_->limitTable()}) {
    connect(table, &InputTableView::notice, this, &WorkbenchWindow::ShowNotice);
    connect(table, &InputTableView::editingChanged, this, &WorkbenchWindow::UpdateTitle);
    // A new or opened project shows its tables from their first column.
    connect(&document_, &ProjectDocument::replaced, table, [table] {
      table->scrollToTop();
      table->horizontalScrollBar()->setValue(0);
    });
    // Both editing a cell and moving to one show that cell's problem or warning in the status
    // line.
    connect(&table->inputModel(), &InputTableModel::cellEdited, this,
            &WorkbenchWindow::ShowCellProblem);
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WorkbenchWindow::ShowCellProblem);
  }
  for (FormPage* page : std::initializer_list<FormPage*>{roadPage_, barrierPage_, settingsPage_}) {
    connect(page, &FormPage::notice, this, &WorkbenchWindow::ShowNotice);
  }
}

void WorkbenchWindow::BuildResults() {
  // The result panels are handed to Fill without a parent; Fill's layout reparents them into the
  // tab pages.
  auto* profileSplit = new QSplitter(Qt::Horizontal);
  profile_ = new ResultTablePanel(profileSplit);
  chart_ = new PictureView(profileSplit);
  chart_->setObjectName(QStringLiteral("profileChart"));
  profileSplit->addWidget(profile_);
  profileSplit->addWidget(chart_);
  profileSplit->setSizes({640, 640});
  // Tabs 0 to 4 are profile, compliance, receptors, design and map; ShowResultsState checks them
  // by these indexes.
  Fill(resultTabs_->widget(0), profileSplit);
  compliance_ = new ResultTablePanel;
  Fill(resultTabs_->widget(1), compliance_);
  receptorResults_ = new ResultTablePanel;
  Fill(resultTabs_->widget(2), receptorResults_);
  design_ = new ResultTablePanel;
  Fill(resultTabs_->widget(3), design_);
  mapPage_ = new MapPage(document_);
  Fill(resultTabs_->widget(4), mapPage_);
  connect(mapPage_, &MapPage::notice, this, &WorkbenchWindow::ShowNotice);
  for (PictureView* view : {chart_, mapPage_->view()}) {
    // Pointing at a picture shows its probe text in the status line.
    connect(view, &PictureView::pointed, this, &WorkbenchWindow::ShowNotice);
  }
  for (ResultTablePanel* panel : {profile_, compliance_, receptorResults_, design_}) {
    connect(panel, &ResultTablePanel::notice, this, &WorkbenchWindow::ShowNotice);
  }
}

void WorkbenchWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  const auto add = [&](const QString& text, const QString& name, auto slot,
                       const QKeySequence& shortcut = {}) {
    // The object names let action() find each command.
    QAction* a = file->addAction(text, this, slot);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    return a;
  };
  add(Command("new", 'N'), QStringLiteral("new"), &WorkbenchWindow::NewProject,
      QKeySequence::New);
  add(Command("open", 'O'), QStringLiteral("open"), &WorkbenchWindow::Open,
      QKeySequence::Open);
  add(Command("save", 'S'), QStringLiteral("save"), &WorkbenchWindow::Save,
      QKeySequence::Save);
  add(QStringLiteral("另存为(&A)…"), QStringLiteral("saveAs"), &WorkbenchWindow::SaveAs,
      QKeySequence::SaveAs);
  recentMenu_ = file->addMenu(QStringLiteral("最近打开(&R)"));
  recentMenu_->setObjectName(QStringLiteral("recent"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &WorkbenchWindow::FillRecentMenu);
  // Filled now and again each time the menu opens, so it shows the list as QSettings holds it
  // then.
  FillRecentMenu();
  file->addSeparator();
  add(Command("exportExcel", 'E'), QStringLiteral("exportExcel"),
      &WorkbenchWindow::ExportExcel);
  add(QStringLiteral("导出图片(&P)…"), QStringLiteral("exportPicture"),
      &WorkbenchWindow::ExportPicture);
  file->addSeparator();
  // Ctrl+Q whatever the desktop's own keys for quitting are.
  add(QStringLiteral("退出(&X)"), QStringLiteral("quit"), &QWidget::close,
      QKeySequence(Qt::CTRL | Qt::Key_Q));

  BuildEditMenu();

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  QAction* guide = help->addAction(QStringLiteral("使用指南(&G)"), this, &WorkbenchWindow::ShowGuide);
  guide->setObjectName(QStringLiteral("guide"));
  guide->setShortcut(QKeySequence::HelpContents);
  QAction* about = help->addAction(QStringLiteral("关于(&A)"), this, &WorkbenchWindow::ShowAbout);
  about->setObjectName(QStringLiteral("about"));
}

void WorkbenchWindow::BuildEditMenu() {
  QMenu* menu = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
  QUndoStack& undo = document_.undoStack();
  // The stack's actions enable themselves and name the step they undo or redo.
  QAction* undoAction = undo.createUndoAction(this, Word("undo"));
  undoAction->setObjectName(QStringLiteral("undo"));
  undoAction->setShortcut(QKeySequence::Undo);
  QAction* redoAction = undo.createRedoAction(this, Word("redo"));
  redoAction->setObjectName(QStringLiteral("redo"));
  // Ctrl+Shift+Z, and Ctrl+Y as spreadsheets have it.
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                            QKeySequence(Qt::CTRL | Qt::Key_Y)});
  menu->addAction(undoAction);
  menu->addAction(redoAction);
  menu->addSeparator();
  // The tables and fields take Ctrl+X, C, V and Delete themselves (a
  // field's text, a table's cells): the menu names the keys without
  // taking them, and acts on what has the focus.
  const auto add = [&](const QString& text, const QString& name, const QString& keys,
                       const std::function<void(InputTableView*)>& onTable,
                       const std::function<void(QLineEdit*)>& onField) {
    // The key names appear after a tab in the shortcut column without being set as shortcuts, so
    // the widgets keep those keys.
    QAction* a = menu->addAction(keys.isEmpty() ? text : text + QLatin1Char('\t') + keys);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, onTable, onField] {
      // A focused line edit takes the command when the command has a field action. Add row and
      // remove rows have none, so they always go to a table.
      if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          field != nullptr && onField) {
        onField(field);
        return;
      }
      if (InputTableView* table = ActiveTable()) {
        onTable(table);
      } else {
        ShowNotice(QStringLiteral("此页没有可编辑的表格。"));
      }
    });
  };
  add(QStringLiteral("剪切(&T)"), QStringLiteral("cut"), QStringLiteral("Ctrl+X"),
      [](InputTableView* t) { t->Cut(); }, [](QLineEdit* f) { f->cut(); });
  add(QStringLiteral("复制(&C)"), QStringLiteral("copy"), QStringLiteral("Ctrl+C"),
      [](InputTableView* t) { t->CopySelection(); }, [](QLineEdit* f) { f->copy(); });
  add(QStringLiteral("粘贴(&P)"), QStringLiteral("paste"), QStringLiteral("Ctrl+V"),
      [](InputTableView* t) { t->Paste(); }, [](QLineEdit* f) { f->paste(); });
  add(QStringLiteral("删除(&D)"), QStringLiteral("delete"), QStringLiteral("Del"),
      [](InputTableView* t) { t->ClearSelection(); }, [](QLineEdit* f) { f->del(); });
  menu->addSeparator();
  add(Command("addRow", 'A'), QStringLiteral("addRow"), {},
      [](InputTableView* t) { t->AddRow(); }, {});
  add(Command("removeRow", 'R'), QStringLiteral("removeRows"), {},
      [](InputTableView* t) { t->RemoveSelectedRows(); }, {});
}

InputTableView* WorkbenchWindow::ActiveTable() const {
  // Walks up from the focus widget, so focus in a cell editor still finds its table.
  for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* table = qobject_cast<InputTableView*>(w)) return table;
  }
  // Before BuildPages nothing has a table.
  if (scenarios_ == nullptr) return nullptr;
  QWidget* page = inputTabs_->currentWidget();
  // Otherwise the table on the current input tab, if any; the road and barrier pages have none, so
  // the result is null there.
  for (InputTableView* table : {scenarios_, receptors_, settingsPage_->limitTable()}) {
    if (page->isAncestorOf(table)) return table;
  }
  return nullptr;
}

void WorkbenchWindow::CommitEditors() {
  // Searches all descendants, so tables nested in the settings page are included.
  for (InputTableView* table : findChildren<InputTableView*>()) table->CommitEditor();
}

bool WorkbenchWindow::HasUnsavedChanges() const {
  // Text typed in an open editor counts as unsaved, even before it reaches the document.
  if (document_.isModified()) return true;
  const QList<InputTableView*> tables = findChildren<InputTableView*>();
  return std::any_of(tables.begin(), tables.end(),
                     [](const InputTableView* t) { return t->HasUncommittedEdit(); });
}

QAction* WorkbenchWindow::action(const QString& objectName) const {
  // Finds the first QAction with that object name, as set in BuildMenus, such as "saveAs"; null if
  // none.
  return findChild<QAction*>(objectName);
}

QString WorkbenchWindow::ShownName() const {
  // The file's name without its folder, or the untitled word for a project never saved.
  return document_.path().isEmpty() ? Word("untitled")
                                    : QFileInfo(document_.path()).fileName();
}

void WorkbenchWindow::UpdateTitle() {
  setWindowTitle(WindowTitleFor(ShownName()));
  setWindowModified(HasUnsavedChanges());
}

QString WorkbenchWindow::statusText() const { return statusBar()->currentMessage(); }

QString WorkbenchWindow::resultsState() const { return state_->text(); }

void WorkbenchWindow::ShowNotice(const QString& text) {
  // An empty text clears whatever notice was shown.
  if (text.isEmpty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(text);
  }
}

void WorkbenchWindow::ShowCellProblem(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QString problem = index.data(InputTableModel::ProblemRole).toString();
  // A problem wins over a warning; a cell with neither clears the status line.
  ShowNotice(problem.isEmpty() ? index.data(InputTableModel::WarningRole).toString() : problem);
}

void WorkbenchWindow::ShowResults(std::shared_ptr<const ComputedResults> results) {
  // The tables of a generation come first, its map after them.
  const bool newTables = !shown_ || shown_->generation != results->generation;
  shown_ = std::move(results);
  // Before the pages exist the results are only kept in shown_.
  if (profile_ == nullptr) return;  // BuildPages computes again
  const ComputedResults& r = *shown_;
  PictureView* map = mapPage_->view();
  // Three cases: a drawn map is shown; a finished attempt without a map shows its reason; a new
  // generation still drawing shows a placeholder. Otherwise the map view is left as it is.
  if (r.mapDone && r.map) {
    map->ShowPicture(r.mapDrawing, MapRenderer(*r.map), QString::fromStdString(r.mapMissing));
    map->SetMarks(ReceptorMarks(r.inputs, *r.map));
    // The probe owns a copy of the map, so it stays valid after shown_ is replaced.
    map->SetProbe([drawn = std::make_shared<const plot::NoiseMap>(*r.map)](std::size_t, QPointF at) {
      return MapPointText(*drawn, at);
    });
  } else if (r.mapDone) {
    map->ShowReason(QString::fromStdString(r.mapMissing));
  } else if (newTables) {
    map->ShowReason(QStringLiteral("正在绘制等声级线图……"));
  }
  // Same generation: the tables are already shown.
  if (!newTables) return;
  if (r.profileTable) {
    profile_->ShowTable(*r.profileTable);
  } else {
    profile_->ShowMissing(QString::fromStdString(r.results.profileMissing));
  }
  if (r.chart) {
    chart_->ShowPicture(r.profileChart, ChartRenderer(*r.chart),
                        QString::fromStdString(r.chartProblem));
    chart_->SetProbe([chart = std::make_shared<const plot::Chart>(*r.chart)](std::size_t, QPointF at) {
      return ChartPointText(*chart, at.x());
    });
  } else {
    chart_->ShowReason(QString::fromStdString(r.results.profileMissing));
  }
  const auto show = [](ResultTablePanel* panel, const std::optional<tables::TextTable>& table,
                       const std::string& missing) {
    if (table) {
      panel->ShowTable(*table);
    } else {
      panel->ShowMissing(QString::fromStdString(missing));
    }
  };
  show(compliance_, r.complianceTable, r.results.complianceMissing);
  show(receptorResults_, r.receptorTable, r.results.receptorsMissing);
  show(design_, r.designTable, r.results.designMissing);
  // Results of an older generation fill the tables but leave the state label on computing and do
  // not start a waiting export.
  if (r.generation == recomputer_.generation()) {
    ShowResultsState();
    if (exportWhenCurrent_) {
      exportWhenCurrent_ = false;
      // Once this slot has shown the results: the file dialog runs an event
      // loop of its own.
      exportTimer_.start();
    }
  }
}

namespace {

// Whether a part's reason for showing nothing, or one of its notes, says
// that something could not be computed (rather than that there is nothing
// to compute yet, such as no receptors).
bool SaysNotComputed(const std::string& text) {
  // True if any of these fixed phrases occurs anywhere in the text. The reasons set in
  // ComputeResults begin with 无法计算, which this catches.
  for (const std::string_view words : {"无法计算", "计算中止", "无法设计", "无法绘制", "未列入"}) {
    if (text.find(words) != std::string::npos) return true;
  }
  return false;
}

bool AnyNotComputed(const std::optional<tables::TextTable>& table, const std::string& missing) {
  // With no table, only the reason for its absence counts.
  if (!table) return SaysNotComputed(missing);
  // With a table, a matching note or any matching cell marks the page as partly not computed.
  return std::any_of(table->notes.begin(), table->notes.end(), SaysNotComputed) ||
         std::any_of(table->rows.begin(), table->rows.end(), [](const auto& row) {
           return std::any_of(row.begin(), row.end(), [](const tables::TableCell& cell) {
             return SaysNotComputed(cell.text);
           });
         });
}

}  // namespace

void WorkbenchWindow::ShowResultsState() {
  // Only results of the current generation with the recomputer idle may set the label, so stale
  // results never claim to be done.
  if (!shown_ || shown_->generation != recomputer_.generation() || recomputer_.busy()) return;
  const ComputedResults& r = *shown_;
  QStringList pages;
  const auto check = [&](int page, const std::optional<tables::TextTable>& table,
                         const std::string& missing) {
    if (AnyNotComputed(table, missing)) pages.append(resultTabs_->tabText(page));
  };
  check(0, r.profileTable, r.results.profileMissing);
  check(1, r.complianceTable, r.results.complianceMissing);
  check(2, r.receptorTable, r.results.receptorsMissing);
  check(3, r.designTable, r.results.designMissing);
  // The map has no table; only a finished attempt without a map and with a not-computed reason
  // counts.
  if (r.mapDone && !r.map && SaysNotComputed(r.mapMissing)) pages.append(resultTabs_->tabText(4));
  // Up to two page names are joined; more become the first name and a count, such as "A等 3 页" for
  // three pages.
  const QString where = pages.size() <= 2 ? pages.join(Word("listSeparator"))
                                           : QStringLiteral("%1等 %2 页").arg(pages.front()).arg(pages.size());
  state_->setText(pages.isEmpty() ? Word("computed") : Word("partlyMissing").arg(where));
  // The tooltip lists every such page in full.
  state_->setToolTip(pages.isEmpty()
                         ? QString()
                         : QStringLiteral("无法计算的部分在这些页中说明原因：%1。请填写或更正输入中"
                                          "标红的单元格。")
                               .arg(pages.join(QStringLiteral("、"))));
  // The status line gives the whole text room, however long.
  state_->setMinimumWidth(state_->sizeHint().width());
}

// ---- files

bool WorkbenchWindow::MaybeSave() {
  // What is typed in an open editor is an edit like any other.
  CommitEditors();
  // Editors are committed first, so a typed-but-uncommitted value makes the document modified
  // here.
  if (!document_.isModified()) return true;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Talbrix 评价工作台"),
                  QStringLiteral("“%1”有尚未保存的修改。是否保存？").arg(ShownName()),
                  QMessageBox::NoButton, this);
  QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
  box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.exec();
  // A failed or cancelled save returns false, so the caller keeps the current project.
  if (box.clickedButton() == save) return Save();
  // Cancel, or closing the box without a button, returns false.
  return box.clickedButton() == discard;
}

void WorkbenchWindow::NewProject() {
  if (!MaybeSave()) return;
  // An empty path makes the project untitled; the replaced signal starts a computation at once.
  document_.Replace(workbench::NewProject(), {});
  ShowNotice(QStringLiteral("已新建项目。"));
}

void WorkbenchWindow::Open() {
  if (!MaybeSave()) return;
  // An injected chooser replaces the file dialog when set; an empty path means the user chose
  // nothing.
  const QString path = operations_.chooseOpenPath
                           ? operations_.chooseOpenPath()
                           : QFileDialog::getOpenFileName(this, QStringLiteral("打开项目"),
                                                          LastFolder(), ProjectFilter());
  if (!path.isEmpty()) OpenPath(path);
}

bool WorkbenchWindow::OpenPath(const QString& path) {
  ShowNotice(QStringLiteral("正在打开“%1”……").arg(QDir::toNativeSeparators(path)));
  // The window repaints while the file is read, but user input waits.
  auto project = LoadWhilePainting(path);
  if (!project) {
    const QString why = QString::fromStdString(project.error().what);
    ShowNotice(why);
    QMessageBox::warning(this, QStringLiteral("无法打开项目"), why);
    return false;
  }
  // The absolute path is stored, so the title, recent list and later saves all use the same form.
  document_.Replace(std::move(*project), QFileInfo(path).absoluteFilePath());
  RememberRecent(document_.path());
  ShowNotice(QStringLiteral("已打开“%1”。").arg(QDir::toNativeSeparators(document_.path())));
  return true;
}

bool WorkbenchWindow::Save() {
  CommitEditors();
  // A project without a path goes through SaveAs to get one.
  return document_.path().isEmpty() ? SaveAs() : SaveTo(document_.path());
}

bool WorkbenchWindow::SaveAs() {
  CommitEditors();
  // An untitled project is offered an untitled name in the last folder; a saved one its own path.
  const QString suggested =
      document_.path().isEmpty()
          ? QDir(LastFolder()).filePath(QStringLiteral("未命名.") +
                                        QLatin1String(kProjectExtension.data()))
          : document_.path();
  QString path = operations_.chooseSavePath
                     ? operations_.chooseSavePath(suggested, ProjectFilter())
                     : QFileDialog::getSaveFileName(this, QStringLiteral("项目另存为"), suggested,
                                                    ProjectFilter());
  if (path.isEmpty()) return false;
  const QString extension = QStringLiteral(".") + QLatin1String(kProjectExtension.data());
  // The extension is added unless it is already there in any letter case, so "report" gets it and
  // a name ending in it in capitals is kept.
  if (!path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
  return SaveTo(path);
}

bool WorkbenchWindow::SaveTo(const QString& path) {
  // writeProject from the operations is passed on to SaveProject.
  const Status saved = SaveProject(path, document_.project(), operations_.writeProject);
  if (!saved) {
    const QString why = QString::fromStdString(saved.error().what);
    ShowNotice(QStringLiteral("保存失败：") + why);
    QMessageBox::warning(this, QStringLiteral("保存失败"), why);
    return false;
  }
  document_.MarkSaved(QFileInfo(path).absoluteFilePath());
  RememberRecent(document_.path());
  ShowNotice(QStringLiteral("已保存到“%1”。").arg(QDir::toNativeSeparators(document_.path())));
  return true;
}

void WorkbenchWindow::RememberRecent(const QString& path) {
  QSettings settings;
  QStringList recent = settings.value(kRecentKey).toStringList();
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > kMaxRecentFiles) recent.removeLast();
  settings.setValue(kRecentKey, recent);
  // Open and save dialogs start in this folder next time.
  settings.setValue(kFolderKey, QFileInfo(path).absolutePath());
}

void WorkbenchWindow::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList recent = QSettings().value(kRecentKey).toStringList();
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString& path = recent[i];
    QAction* a = recentMenu_->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    connect(a, &QAction::triggered, this, [this, path] {
      // The path is captured by value, so the action still opens it after the list in QSettings
      // changes.
      if (MaybeSave()) OpenPath(path);
    });
  }
  if (recent.isEmpty()) recentMenu_->addAction(QStringLiteral("（无）"))->setEnabled(false);
  recentMenu_->addSeparator();
  // Only QSettings is cleared; the menu is rebuilt the next time it opens.
  QAction* clear = recentMenu_->addAction(QStringLiteral("清除列表"), this, [] {
    QSettings().remove(kRecentKey);
  });
  clear->setEnabled(!recent.isEmpty());
}

void WorkbenchWindow::ExportExcel() {
  CommitEditors();
  // The tables must be those of the inputs as they stand now: an export
  // asked for meanwhile goes on once they are.
  if (!shown_ || shown_->generation != recomputer_.generation()) {
    exportWhenCurrent_ = true;
    ShowNotice(QStringLiteral("结果仍在计算，算完即导出 Excel……"));
    return;
  }
  // An unsaved project gets the fixed workbook name; a saved one its file's base name with .xlsx.
  const QString suggested = QDir(LastFolder()).filePath(
      (document_.path().isEmpty() ? QString::fromUtf8(kUnsavedWorkbookName.data(),
                                                      static_cast<qsizetype>(kUnsavedWorkbookName.size()))
                                  : QFileInfo(document_.path()).completeBaseName()) +
      QStringLiteral(".xlsx"));
  const QString filter = QStringLiteral("Excel 工作簿 (*.xlsx)");
  QString path = operations_.chooseSavePath
                     ? operations_.chooseSavePath(suggested, filter)
                     : QFileDialog::getSaveFileName(this, QStringLiteral("导出 Excel"),
                                                    suggested, filter);
  if (path.isEmpty()) return;
  // .xlsx is added unless already there in any letter case.
  if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
  // Written from the document and the shown results, which the check above keeps at the current
  // generation.
  const Status written = WriteProjectWorkbook(path.toStdString(), document_, *shown_);
  if (!written) {
    const QString why = QString::fromStdString(DescribeWriteFailure(path, written.error()));
    ShowNotice(why);
    QMessageBox::warning(this, QStringLiteral("导出失败"), why);
    return;
  }
  ShowNotice(QStringLiteral("工作簿已导出到“%1”。").arg(QDir::toNativeSeparators(path)));
}

void WorkbenchWindow::ExportPicture() {
  CommitEditors();
  if (!shown_ || shown_->generation != recomputer_.generation()) {
    ShowNotice(QStringLiteral("结果仍在计算，请稍候再导出图片。"));
    return;
  }
  // The picture of the results page shown: the noise map, else the chart.
  const bool map = resultTabs_->currentWidget()->isAncestorOf(mapPage_);
  std::function<Result<std::string>(const plot::PictureFormat&)> render;
  // The renderers capture copies of the map or chart, so the file dialog's own event loop cannot
  // swap the picture if new results arrive meanwhile.
  if (map && shown_ && shown_->map) {
    render = [drawn = *shown_->map](const plot::PictureFormat& f) {
      return plot::RenderNoiseMap(drawn, f);
    };
  } else if (!map && shown_ && shown_->results.profile) {
    render = [chart = ProfileChart(shown_->inputs, *shown_->results.profile)](
                 const plot::PictureFormat& f) { return plot::RenderChart(chart, f); };
  } else {
    // The reason names why there is nothing to draw: no results, no map, or no profile.
    const std::string why = !shown_ ? "结果尚未算出。"
                            : map   ? shown_->mapMissing
                                    : shown_->results.profileMissing;
    ShowNotice(QStringLiteral("没有可导出的图片：") + QString::fromStdString(why));
    return;
  }
  const QString filter = QStringLiteral("PNG 图片 (*.png);;SVG 图片 (*.svg)");
  const QString suggested = QDir(LastFolder()).filePath(
      map ? QStringLiteral("等声级线图.png") : QStringLiteral("距离衰减.png"));
  const QString path = operations_.chooseSavePath
                           ? operations_.chooseSavePath(suggested, filter)
                           : QFileDialog::getSaveFileName(this, QStringLiteral("导出图片"),
                                                          suggested, filter);
  if (path.isEmpty()) return;
  // The format is taken from the path's extension; any other extension is refused.
  const auto format = plot::ImageFormatOf(path.toStdString());
  if (!format) {
    QMessageBox::warning(this, QStringLiteral("导出失败"),
                         QStringLiteral("请以 .png 或 .svg 为文件的扩展名。"));
    return;
  }
  // At print resolution on the page of a report.
  const auto bytes = render(plot::PictureFormat{*format, std::nullopt, plot::kDefaultDpi});
  const Status written =
      bytes ? SaveBytes(path, QByteArray::fromStdString(*bytes))
            : Status(Error{path.toStdString(), 0, 0, {}, "无法绘制：" + bytes.error().what});
  if (!written) {
    const QString why = QString::fromStdString(written.error().what);
    ShowNotice(why);
    QMessageBox::warning(this, QStringLiteral("导出失败"), why);
    return;
  }
  ShowNotice(QStringLiteral("图片已导出到“%1”。").arg(QDir::toNativeSeparators(path)));
}

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
  if (MaybeSave()) {
    // The geometry is saved only when the close goes ahead.
    QSettings().setValue(kGeometryKey, saveGeometry());
    event->accept();
  } else {
    event->ignore();
  }
}

void WorkbenchWindow::ShowGuide() {
  RegisterGuide();
  QFile file(QStringLiteral(":/docs/workbench.md"));
  if (!file.open(QIODevice::ReadOnly)) {
    ShowNotice(QStringLiteral("找不到使用指南。"));
    return;
  }
  // One dialog is kept and reused by its object name. The file is opened each time, but its text
  // is read only when the dialog is first created.
  auto* dialog = findChild<QDialog*>(QStringLiteral("guideDialog"));
  if (dialog == nullptr) {
    dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("guideDialog"));
    dialog->setWindowTitle(QStringLiteral("使用指南 - Talbrix 评价工作台"));
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QTextBrowser(dialog);
    text->setObjectName(QStringLiteral("guideText"));
    // Links in the guide open in the desktop's browser.
    text->setOpenExternalLinks(true);
    text->setMarkdown(QString::fromUtf8(file.readAll()));
    layout->addWidget(text);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(close, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(close);
    dialog->resize(760, 640);
  }
  // Beside the window, not in its way: the guide stays open while one works.
  dialog->show();
  // Brings a dialog that is already open but hidden behind other windows to the front.
  dialog->raise();
  dialog->activateWindow();
}

void WorkbenchWindow::ShowAbout() {
  // The version comes from the TALBRIX_VERSION macro set at build time.
  QMessageBox::about(
      this, QStringLiteral("关于 Talbrix 评价工作台"),
      QStringLiteral("<p><b>Talbrix 评价工作台</b> %1</p>"
                     "<p>公路交通噪声环境影响评价：预测年份与交通量、道路断面、敏感目标、声屏障与"
                     "评价标准，一个项目文件中给出距离衰减、达标距离、敏感目标预测表、声屏障设计和"
                     "等声级线图。</p>"
                     "<p>预测模式：JTG B03-2006 公路交通噪声预测模式，地面效应按 GB/T 17247.2；"
                     "声环境功能区限值按 GB 3096-2008。每个数值都由与命令行工具 talbrix-cli 相同的"
                     "计算库算出。</p>")
          .arg(QStringLiteral(TALBRIX_VERSION)));
}

}  // namespace talbrix::workbench
