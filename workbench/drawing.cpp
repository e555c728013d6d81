#include "talbrix/workbench/drawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace talbrix::workbench {

Drawing DrawSvg(std::string svg) {
  Drawing drawing;
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (renderer.isValid() && !renderer.defaultSize().isEmpty()) {
    drawing.pixels = QImage(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    drawing.pixels.fill(Qt::white);
    QPainter painter(&drawing.pixels);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
  }
  drawing.svg = std::move(svg);
  return drawing;
}

}  // namespace talbrix::workbench
