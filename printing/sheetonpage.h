#pragma once
// The question before a print run whose ticket grid does not fit the printer's
// paper, or whose catalogue sheet is cut for another paper than the printer's.
#include "core/tickettype.h"

#include <QSizeF>
#include <QString>

class QPrinter;

// The width and height in mm from the paper's corner to the far edges of the
// last column and row.
QSizeF gridExtentMm(const EttTyp &type);

// Whether the grid lies on a page of that size (within a tenth of a millimetre).
bool gridFitsPage(const EttTyp &type, QSizeF pageMm);

// Whether two papers differ by more than a millimetre (either way round).
bool paperDiffers(QSizeF sheetPaperMm, QSizeF pageMm);

// The question's text, or an empty string when there is nothing to ask.
// sheetPaperMm is the paper of the catalogue sheet the type was taken from
// (empty for a type of the user's own).
QString sheetOnPageQuestion(const EttTyp &type, QSizeF pageMm, QSizeF sheetPaperMm, const QString &sheetPaperName);

// Asks through the prompt seam when there is something to ask; true when the
// run may go on.
bool confirmSheetOnPage(const EttTyp &type, QSizeF pageMm, QSizeF sheetPaperMm = {},
                        const QString &sheetPaperName = {});

// The same before a run on a printer: its paper against the type's grid and,
// for a type taken unchanged from the catalogue, against the sheet's paper.
bool confirmSheetOnPrinter(const QPrinter &printer, const EttTyp &type);
