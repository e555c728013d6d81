#pragma once
// 等声级线图: the noise map of one scenario, a vertical section across the
// road or a plan of a road section, with its settings beside it: the kind
// of map, the scenario, the grid and the barrier it shows.

#include <QList>
#include <QWidget>

#include "talbrix/workbench/input_forms.h"
#include "talbrix/workbench/project_document.h"

class QComboBox;
class QFormLayout;

namespace talbrix::workbench {

class PictureView;

class MapPage final : public QWidget {
  Q_OBJECT

 public:
  explicit MapPage(ProjectDocument& document, QWidget* parent = nullptr);

  [[nodiscard]] PictureView* view() const { return view_; }
  [[nodiscard]] QComboBox* kindBox() const { return kind_; }
  [[nodiscard]] QComboBox* scenarioBox() const { return scenario_; }
  [[nodiscard]] const QList<ProjectField*>& fields() const { return fields_; }

 signals:
  void notice(const QString& text);

 private:
  // The settings of the project's kind of map only; the scenario names as
  // the scenario table has them.
  void Load();

  ProjectDocument& document_;
  QFormLayout* form_ = nullptr;
  QComboBox* kind_ = nullptr;
  QComboBox* scenario_ = nullptr;
  QList<ProjectField*> fields_;
  PictureView* view_ = nullptr;
};

}  // namespace talbrix::workbench
