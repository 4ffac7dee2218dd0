#include "IconDrawing.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The colours of the window's image.
const QColor Water(0xCF, 0xE6, 0xFF);
const QColor Shark(0xD0, 0x00, 0x00);
const QColor Fish(0x40, 0x40, 0xFF);
const QColor Black(0x00, 0x00, 0x00);

QPainterPath Polygon(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  path.addPolygon(QPolygonF(corners));
  path.closeSubpath();
  return path;
}

void Fill(QPainter& painter, const QPainterPath& path, const QColor& colour) {
  painter.fillPath(path, colour);
}

QPainterPath Circle(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// Its body with the lower jaw, the dorsal fin swept back towards the tail, and the forked tail at
// the right edge.
QPainterPath SharkShape() {
  QPainterPath body;
  body.addEllipse(QPointF(29.5, 20), 19.5, 8);
  QPainterPath fin(QPointF(33, 3));
  fin.lineTo(35, 3);
  fin.lineTo(37.5, 13);
  fin.lineTo(24, 13);
  fin.quadTo(31, 9, 33, 3);
  QPainterPath jaw;
  jaw.addEllipse(QPointF(21, 24.5), 7, 2.5);
  return body.united(jaw).united(fin).united(Polygon({{62, 8}, {62, 32}, {48, 20}}));
}

// Its body, and the tail at the left, whose tips reach above and below the body.
QPainterPath FishShape() {
  QPainterPath body;
  body.addEllipse(QPointF(30.5, 46), 12.5, 8);
  return body.united(Polygon({{6, 36}, {19, 46}, {6, 56}}));
}

} // namespace

void DrawIcon(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath water;
  water.addRoundedRect(QRectF(0, 0, 64, 64), 10, 10);
  Fill(painter, water, Water);
  Fill(painter, SharkShape(), Shark);
  Fill(painter, Circle({17, 18}, 2), Black);
  QPainterPath mouth;
  mouth.addRect(QRectF(12.5, 23.5, 6, 1));
  Fill(painter, mouth, Black);
  Fill(painter, FishShape(), Fish);
  Fill(painter, Circle({37, 44}, 2), Black);
  painter.restore();
}
