/*
 * Decides whether to ask before printing a ticket type on the printer's paper. sheetOnPageQuestion
 * first checks the catalogue sheet's paper against the page, then the grid against the page, and
 * returns at most one question. confirmSheetOnPage shows that question. confirmSheetOnPrinter
 * supplies the printer's full page size and the catalogue sheet the type came from.
 */
#include "printing/sheetonpage.h"

#include "core/prompts.h"
#include "printing/sheetcatalog.h"
#include "printing/sheetlayout.h"

#include <QPrinter>

#include <QLocale>
#include <cmath>

namespace {
QString mm(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 1);
}

QString size(QSizeF s)
{
    return QStringLiteral("%1 × %2 mm").arg(mm(s.width()), mm(s.height()));
}
}

QSizeF gridExtentMm(const EttTyp &type)
{
    const auto extent = [](double margin, int count, double pitch, double card) {
        // A count of 1 or less contributes no pitch. For example, margin 10, 3 columns, pitch 60
        // and card 55 give 10 + 120 + 55 = 185 mm.
        return margin + std::max(count - 1, 0) * pitch + card;
    };
    return {extent(type.MarginLeft, type.Columns, type.PitchX, type.CardWidth),
            extent(type.MarginTop, type.Rows, type.PitchY, type.CardHeight)};
}

bool gridFitsPage(const EttTyp &type, QSizeF pageMm)
{
    // Within a tenth of a millimetre, as the question before printing always allowed.
    return ticketsOffPage(type, PageSizeMm{pageMm.width(), pageMm.height()}, 0.1) == 0;
}

bool paperDiffers(QSizeF sheetPaperMm, QSizeF pageMm)
{
    constexpr double tolerance = 1.0;
    const auto same = [&](QSizeF a) {
        return std::abs(a.width() - pageMm.width()) <= tolerance && std::abs(a.height() - pageMm.height()) <= tolerance;
    };
    // Checks both orientations, so an A4 sheet on a landscape A4 page counts as the same paper.
    return !same(sheetPaperMm) && !same(sheetPaperMm.transposed());
}

QString sheetOnPageQuestion(const EttTyp &type, QSizeF pageMm, QSizeF sheetPaperMm, const QString &sheetPaperName)
{
    // A paper of unknown size skips this check. A paper mismatch is reported in preference to the
    // grid test.
    if (!sheetPaperMm.isEmpty() && paperDiffers(sheetPaperMm, pageMm))
        return QStringLiteral("Der Bogen „%1“ ist für das Papier %2 (%3) gemacht, im Drucker liegt aber Papier "
                              "von %4. Trotzdem drucken?")
            .arg(type.typeName(), sheetPaperName, size(sheetPaperMm), size(pageMm));
    if (!gridFitsPage(type, pageMm))
        return QStringLiteral("Die Eintrittskarten des Kartentyps „%1“ belegen %2, das Papier im Drucker misst "
                              "aber nur %3. Trotzdem drucken?")
            .arg(type.typeName(), size(gridExtentMm(type)), size(pageMm));
    return {};
}

bool confirmSheetOnPage(const EttTyp &type, QSizeF pageMm, QSizeF sheetPaperMm, const QString &sheetPaperName)
{
    const QString question = sheetOnPageQuestion(type, pageMm, sheetPaperMm, sheetPaperName);
    return question.isEmpty()
        || showMessage(QStringLiteral("Drucken"), question, MsgIcon::Question, MsgYes | MsgNo) == MsgYes;
}

bool confirmSheetOnPrinter(const QPrinter &printer, const EttTyp &type)
{
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Reads the installed catalogue from disk on every call.
    const SheetCatalog catalog = SheetCatalog::loadInstalled();
    const CatalogSheet *sheet = catalog.sheetOfType(type);
    return sheet ? confirmSheetOnPage(type, page, sheet->paperMm, sheet->paperName) : confirmSheetOnPage(type, page);
}
