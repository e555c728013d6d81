#pragma once
// The open project of a window: the project's inputs, the file it was read
// from or saved to, whether it has changes that are not saved, and what the
// inputs read as (ProjectInputs, with the problem of every cell), kept in
// step with every edit. Every view of the window edits through it and
// listens to it.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "talbrix/workbench/project.h"
#include "talbrix/workbench/project_inputs.h"

namespace talbrix::workbench {

class ProjectDocument : public QObject {
  Q_OBJECT

 public:
  explicit ProjectDocument(QObject* parent = nullptr);

  [[nodiscard]] const Project& project() const { return project_; }
  [[nodiscard]] const ProjectInputs& inputs() const { return inputs_; }
  // The file of the project; empty for a project never saved.
  [[nodiscard]] const QString& path() const { return path_; }
  [[nodiscard]] bool isModified() const { return modified_; }

  // The problem of a cell, or nullptr when it has none.
  [[nodiscard]] const CellProblem* ProblemAt(const CellAddress& cell) const;

  // Applies `edit` to the project, reads the inputs again and marks the
  // project modified; emits edited().
  void Edit(const std::function<void(Project&)>& edit);

  // Puts `project` in place of the current one, read from or for `path`, as
  // unmodified; emits replaced().
  void Replace(Project project, const QString& path);

  // After a save to `path`: the project is that file's, unmodified.
  void MarkSaved(const QString& path);

 signals:
  void edited();
  // The whole project changed: a new or opened project.
  void replaced();
  // The file or the modified state changed.
  void stateChanged();

 private:
  void ReadInputs();

  Project project_;
  ProjectInputs inputs_;
  // The problems by cell: area, row, column.
  std::map<std::tuple<int, std::size_t, std::size_t>, CellProblem> problems_;
  QString path_;
  bool modified_ = false;
};

}  // namespace talbrix::workbench
