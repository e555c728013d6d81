#pragma once
// A group frame whose caption has a font and colour of its own, while the
// controls inside keep the window's font and colours.

#include <QColor>
#include <QFont>
#include <QGroupBox>

class QPaintEvent;

namespace talbrix {

class CaptionFrame : public QGroupBox {
  Q_OBJECT

 public:
  // A frame titled `caption`, drawn in `captionFont` and `captionColour` on
  // the frame's top edge. The frame's own font() is left to inheritance.
  CaptionFrame(const QString& caption, const QFont& captionFont, const QColor& captionColour,
               QWidget* parent);

  [[nodiscard]] const QFont& captionFont() const { return captionFont_; }
  [[nodiscard]] const QColor& captionColour() const { return captionColour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont_;
  QColor captionColour_;
};

}  // namespace talbrix
