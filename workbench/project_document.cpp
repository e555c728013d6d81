#include "talbrix/workbench/project_document.h"

#include <QUndoCommand>

namespace talbrix::workbench {
namespace {

std::tuple<int, std::size_t, std::size_t> Key(const CellAddress& cell) {
  return {static_cast<int>(cell.area), cell.row, cell.column};
}

}  // namespace

// One step of the undo stack: the project before and after it. A project
// is some kilobytes of texts, so whole states, each shared by the steps on
// either side of it, are the simplest record that cannot drift from the
// edits that made them.
class ProjectEdit final : public QUndoCommand {
 public:
  using State = std::shared_ptr<const Project>;
  ProjectEdit(ProjectDocument& document, const QString& what, State before, State after,
              QString mergeKey)
      : QUndoCommand(what),
        document_(document),
        before_(std::move(before)),
        after_(std::move(after)),
        mergeKey_(std::move(mergeKey)) {}

  void undo() override { document_.Restore(before_); }
  void redo() override { document_.Restore(after_); }
  [[nodiscard]] int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const ProjectEdit*>(other);
    if (next->mergeKey_ != mergeKey_) return false;
    after_ = next->after_;
    return true;
  }

 private:
  ProjectDocument& document_;
  State before_, after_;
  QString mergeKey_;
};

ProjectDocument::ProjectDocument(QObject* parent)
    : QObject(parent), project_(NewProject()), state_(std::make_shared<const Project>(project_)) {
  undo_.setUndoLimit(kUndoLimit);
  ReadInputs();
  connect(&undo_, &QUndoStack::cleanChanged, this, &ProjectDocument::stateChanged);
}

const CellProblem* ProjectDocument::ProblemAt(const CellAddress& cell) const {
  const auto it = problems_.find(Key(cell));
  return it == problems_.end() ? nullptr : &it->second;
}

void ProjectDocument::Edit(const QString& what, const std::function<void(Project&)>& edit,
                           const QString& mergeKey) {
  auto after = std::make_shared<Project>(project_);
  edit(*after);
  if (*after == project_) return;
  // Pushing runs redo(), which puts `after` in place.
  undo_.push(new ProjectEdit(*this, what, state_, std::move(after), mergeKey));
}

void ProjectDocument::EndStep() {
  undo_.endMacro();
  // An empty step would count as a change: an obsolete step that is undone
  // leaves the stack.
  auto* step = const_cast<QUndoCommand*>(undo_.command(undo_.index() - 1));
  if (step != nullptr && step->childCount() == 0) {
    step->setObsolete(true);
    undo_.undo();
  }
}

void ProjectDocument::Restore(std::shared_ptr<const Project> project) {
  state_ = std::move(project);
  project_ = *state_;
  ReadInputs();
  emit edited();
}

void ProjectDocument::Replace(Project project, const QString& path) {
  project_ = std::move(project);
  state_ = std::make_shared<const Project>(project_);
  path_ = path;
  undo_.clear();  // clean: nothing to undo, nothing unsaved
  ReadInputs();
  emit replaced();
  emit stateChanged();
}

void ProjectDocument::MarkSaved(const QString& path) {
  path_ = path;
  undo_.setClean();
  emit stateChanged();
}

void ProjectDocument::ReadInputs() {
  inputs_ = ReadProjectInputs(project_);
  problems_.clear();
  // A cell keeps its first problem: the one the model or library met first.
  for (const CellProblem& problem : inputs_.problems) problems_.emplace(Key(problem.cell), problem);
}

}  // namespace talbrix::workbench
