#include "talbrix/workbench/project_document.h"

namespace talbrix::workbench {
namespace {

std::tuple<int, std::size_t, std::size_t> Key(const CellAddress& cell) {
  return {static_cast<int>(cell.area), cell.row, cell.column};
}

}  // namespace

ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent), project_(NewProject()) {
  ReadInputs();
}

const CellProblem* ProjectDocument::ProblemAt(const CellAddress& cell) const {
  const auto it = problems_.find(Key(cell));
  return it == problems_.end() ? nullptr : &it->second;
}

void ProjectDocument::Edit(const std::function<void(Project&)>& edit) {
  edit(project_);
  ReadInputs();
  const bool wasModified = modified_;
  modified_ = true;
  emit edited();
  if (!wasModified) emit stateChanged();
}

void ProjectDocument::Replace(Project project, const QString& path) {
  project_ = std::move(project);
  path_ = path;
  modified_ = false;
  ReadInputs();
  emit replaced();
  emit stateChanged();
}

void ProjectDocument::MarkSaved(const QString& path) {
  path_ = path;
  modified_ = false;
  emit stateChanged();
}

void ProjectDocument::ReadInputs() {
  inputs_ = ReadProjectInputs(project_);
  problems_.clear();
  // A cell keeps its first problem: the one the model or library met first.
  for (const CellProblem& problem : inputs_.problems) problems_.emplace(Key(problem.cell), problem);
}

}  // namespace talbrix::workbench
