#pragma once
// The open project of a window: the project's inputs, the file it was read
// from or saved to, whether it has changes that are not saved, and what the
// inputs read as (ProjectInputs, with the problem of every cell), kept in
// step with every edit. Every edit goes on an undo stack, so that each can
// be undone and redone; undoing back to the state last saved leaves the
// project unmodified. Every view of the window edits through it and
// listens to it.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "talbrix/project/project.h"
#include "talbrix/project/project_inputs.h"

namespace talbrix::workbench {

class ProjectDocument : public QObject {
  Q_OBJECT

 public:
  explicit ProjectDocument(QObject* parent = nullptr);

  [[nodiscard]] const Project& project() const { return project_; }
  [[nodiscard]] const ProjectInputs& inputs() const { return inputs_; }
  // The file of the project; empty for a project never saved.
  [[nodiscard]] const QString& path() const { return path_; }
  // Whether the project differs from the state last saved or opened.
  [[nodiscard]] bool isModified() const { return !undo_.isClean(); }
  [[nodiscard]] QUndoStack& undoStack() { return undo_; }

  // The problem of a cell, or nullptr when it has none.
  [[nodiscard]] const CellProblem* ProblemAt(const CellAddress& cell) const;

  // Applies `edit` to the project as one step that can be undone, named
  // `what` in the 编辑 menu ("修改单元格"); reads the inputs again and emits
  // edited(). Edits with the same non-empty `mergeKey` one after the other
  // are one step (a field's keystrokes).
  void Edit(const QString& what, const std::function<void(Project&)>& edit,
            const QString& mergeKey = {});
  // The same, named "修改".
  void Edit(const std::function<void(Project&)>& edit) { Edit(QStringLiteral("修改"), edit); }

  // The edits between these two calls are one step (a paste that adds
  // rows); a step without an edit leaves nothing to undo.
  void BeginStep(const QString& what) { undo_.beginMacro(what); }
  void EndStep();

  // Puts `project` in place of the current one, read from or for `path`, as
  // unmodified, with nothing to undo; emits replaced().
  void Replace(Project project, const QString& path);

  // After a save to `path`: the project is that file's, unmodified.
  void MarkSaved(const QString& path);

 signals:
  // The project changed by an edit, its undoing or its redoing.
  void edited();
  // The whole project changed: a new or opened project.
  void replaced();
  // The file or the modified state changed.
  void stateChanged();

 private:
  friend class ProjectEdit;
  // The most steps the undo stack keeps.
  static constexpr int kUndoLimit = 500;

  // Puts a state of the undo stack in place (an edit, its undoing or its
  // redoing).
  void Restore(std::shared_ptr<const Project> project);
  void ReadInputs();

  Project project_;
  // The same state as the undo stack holds it: each state once, shared by
  // the steps before and after it.
  std::shared_ptr<const Project> state_;
  ProjectInputs inputs_;
  // The problems by cell: area, row, column.
  std::map<std::tuple<int, std::size_t, std::size_t>, CellProblem> problems_;
  QString path_;
  QUndoStack undo_;
};

}  // namespace talbrix::workbench
