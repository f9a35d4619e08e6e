#pragma once
// The drawing of a sheet to scale: the paper's outline and every card on it.
#include "core/tickettype.h"
#include "printing/sheetdefinitionfile.h"

#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QPainter;

// Millimetres of the sheet to the target, as large as fits and centred. A
// paper of unknown size is taken as large as the grid.
QTransform sheetToTarget(const QRectF &target, QSizeF paperMm, const EttTyp &type);

// White paper with a black outline, grey cards with a dark outline (ellipses
// for round and oval labels).
void paintSheet(QPainter &painter, const QRectF &target, const EttTyp &type, QSizeF paperMm,
                SheetLabelShape shape);
