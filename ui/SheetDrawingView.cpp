/*
 * A widget that paints the window background and, when a sheet is set, calls paintSheet. It passes
 * the painter, its own rectangle inset by 6 px on every side, and the sheet's type, paper size and
 * shape.
 */
#include "ui/SheetDrawingView.h"

#include "printing/sheetcatalog.h"
#include "printing/sheetdrawing.h"

#include <QPainter>

SheetDrawingView::SheetDrawingView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SheetDrawing"));
    setAccessibleName(QStringLiteral("Zeichnung des Bogens"));
    setMinimumSize(220, 300);
}

void SheetDrawingView::setSheet(const CatalogSheet *sheet)
{
    sheet_ = sheet;
    update();
}

void SheetDrawingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (sheet_)
        paintSheet(painter, QRectF(rect()).adjusted(6, 6, -6, -6), sheet_->type, sheet_->paperMm, sheet_->shape);
}
