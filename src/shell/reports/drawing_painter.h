#pragma once

#include <QPointF>

#include "platform/drawing.h"

class QPainter;

namespace tovmira {

// Paints a picture with its top left corner at `origin`, in the painter's device
// units, at `unitsPerMm` device units to the millimetre: the same picture on the
// screen, on a printer and in a PDF. Texts are in the program's Japanese face.
void PaintDrawing(QPainter& painter, const Drawing& picture, QPointF origin, double unitsPerMm);

}  // namespace tovmira
