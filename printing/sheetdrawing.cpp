/*
 * Draws a ticket type's sheet to scale inside a target rectangle. sheetToTarget builds the
 * transform from millimetres to the target, and paintSheet uses it to draw the paper's outline and
 * each card of the grid. Both use gridExtentMm in place of the paper when the paper's size is
 * empty.
 */
#include "printing/sheetdrawing.h"

#include "printing/sheetonpage.h"

#include <QPainter>
#include <algorithm>

namespace {
QSizeF paperOrGrid(QSizeF paperMm, const EttTyp &type)
{
    return paperMm.isEmpty() ? gridExtentMm(type) : paperMm;
}
}

QTransform sheetToTarget(const QRectF &target, QSizeF paperMm, const EttTyp &type)
{
    const QSizeF paper = paperOrGrid(paperMm, type);
    if (paper.isEmpty() || target.isEmpty())
        return {};
    // The smaller ratio keeps the whole sheet inside the target. For example, 210 × 297 mm in a
    // 420 × 420 target gives min(2, 1.414) = 1.414, and the sheet is centred horizontally.
    const double scale = std::min(target.width() / paper.width(), target.height() / paper.height());
    const QPointF corner = target.center() - QPointF(paper.width(), paper.height()) * scale / 2;
    return QTransform::fromTranslate(corner.x(), corner.y()).scale(scale, scale);
}

void paintSheet(QPainter &painter, const QRectF &target, const EttTyp &type, QSizeF paperMm, SheetLabelShape shape)
{
    // Without this check, sheetToTarget would return an identity transform and the millimetres
    // would be drawn as pixels.
    if (paperOrGrid(paperMm, type).isEmpty() || target.isEmpty())
        return;
    const QTransform toTarget = sheetToTarget(target, paperMm, type);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen width of 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    painter.drawRect(toTarget.mapRect(QRectF(QPointF(0, 0), paperOrGrid(paperMm, type))));
    painter.setPen(QPen(Qt::darkGray, 0));
    painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
    const bool oval = shape == SheetLabelShape::Round || shape == SheetLabelShape::Ellipse;
    for (int row = 0; row < type.Rows; ++row) {
        for (int column = 0; column < type.Columns; ++column) {
            // Uses type.Columns and type.Rows as they stand, so a zero or negative count draws no
            // cards.
            const QRectF card(type.MarginLeft + column * type.PitchX, type.MarginTop + row * type.PitchY,
                              type.CardWidth, type.CardHeight);
            if (oval)
                painter.drawEllipse(toTarget.mapRect(card));
            else
                painter.drawRect(toTarget.mapRect(card));
        }
    }
    painter.restore();
}
