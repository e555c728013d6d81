#pragma once
// The forms of inputs: 道路断面 (the cross-section), 声屏障 (the barrier to
// design) and 评价标准 (limits, background and the receivers of the profile
// and the compliance search). Each field is a line edit bound to one text of
// the project; a field the library would refuse is tinted and its tooltip
// says why.

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <string>

#include "talbrix/workbench/project_document.h"

class QCheckBox;
class QFormLayout;

namespace talbrix::workbench {

class InputTableView;

// A line edit bound to one text of the open project.
class ProjectField final : public QLineEdit {
  Q_OBJECT

 public:
  using Text = std::function<std::string&(Project&)>;

  ProjectField(ProjectDocument& document, CellAddress cell, Text text, QWidget* parent = nullptr);

  [[nodiscard]] const CellAddress& cell() const { return cell_; }
  // Why the field's text is refused; empty when it is not.
  [[nodiscard]] QString problem() const;

 signals:
  // The user changed the text: the window says why when it is refused.
  void fieldEdited(const QString& problem);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The project's text, and its problem.
  void Load();
  void ShowProblem();

  ProjectDocument& document_;
  CellAddress cell_;
  Text text_;
  int visit_ = 0;  // counts the times the field took the focus
};

// The page of a form: a heading note and its fields, each with its label
// and unit.
class FormPage : public QWidget {
  Q_OBJECT
 public:
  explicit FormPage(ProjectDocument& document, QWidget* parent = nullptr);
  [[nodiscard]] const QList<ProjectField*>& fields() const { return fields_; }

 signals:
  void notice(const QString& text);

 protected:
  // A field with its label, the symbol the page's note uses for it (when
  // there is one) and its unit: "近车道中心线距离 A（m）：".
  ProjectField* AddField(QFormLayout* form, CellAddress cell, std::string_view label,
                         std::string_view unit, const QString& tip, ProjectField::Text text,
                         const QString& symbol = {});
  ProjectDocument& document_;

 private:
  QList<ProjectField*> fields_;
};

// 道路断面.
class RoadPage final : public FormPage {
  Q_OBJECT
 public:
  explicit RoadPage(ProjectDocument& document, QWidget* parent = nullptr);
};

// 声屏障.
class BarrierPage final : public FormPage {
  Q_OBJECT
 public:
  explicit BarrierPage(ProjectDocument& document, QWidget* parent = nullptr);
};

// 评价标准: the limit pairs as a table, the background and the receivers.
class SettingsPage final : public FormPage {
  Q_OBJECT
 public:
  explicit SettingsPage(ProjectDocument& document, QWidget* parent = nullptr);
  [[nodiscard]] InputTableView* limitTable() const { return limits_; }
  // The named choice of receivers at the source's height.
  [[nodiscard]] QCheckBox* heightAtSourceBox() const { return atSource_; }

 private:
  InputTableView* limits_ = nullptr;
  QCheckBox* atSource_ = nullptr;
};

}  // namespace talbrix::workbench
