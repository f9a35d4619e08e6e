/*
 * Maps global ticket positions onto sheets and device pixels. Positions count from 0 across all
 * sheets, and the UsedED positions already used on the first sheet are included, so the run
 * occupies first() .. last(). Every division is by ticketsPerSheet or sheetColumns, which are kept
 * at 1 or more.
 */
#include "printing/sheetlayout.h"

#include "core/document.h"

#include <QLocale>
#include <algorithm>

int32_t sheetColumns(const EttTyp &type)
{
    return std::max(1, type.Columns);
}

int32_t sheetRows(const EttTyp &type)
{
    return std::max(1, type.Rows);
}

int32_t ticketsPerSheet(const EttTyp &type)
{
    // Saturate: a damaged type must not overflow the product.
    return int32_t(std::min<int64_t>(int64_t(sheetColumns(type)) * sheetRows(type), INT32_MAX));
}

SheetPosition sheetPosition(const EttTyp &type, int32_t p)
{
    const int32_t columns = sheetColumns(type);
    // With 3 columns × 4 rows and p = 17: sheet 17/12 = 1, column 17%3 = 2, row (17/3)%4 = 1.
    return {p / ticketsPerSheet(type), p % columns, (p / columns) % sheetRows(type)};
}

int32_t runSheetCount(const EttTyp &type, const PrintRun &run)
{
    // With UsedED 5, KopiesED 10 and 12 tickets a sheet: last is 14, and 14/12 + 1 = 2 sheets.
    return run.last() / ticketsPerSheet(type) + 1;
}

bool startsNewSheet(const EttTyp &type, int32_t p)
{
    const int32_t n = ticketsPerSheet(type);
    // Integer division truncates toward zero, so for p = 0 the value (−1)/n is 0, the same as 0/n.
    // With n = 12, p = 12 gives 1 against 0, so a break goes before it.
    return p / n != (p - 1) / n;
}

void clampPage(PrintRun &run, const EttTyp &type)
{
    run.PageEd = std::clamp(run.PageEd, 1, MaxPageEd);
    // runSheetCount depends on UsedED, so clampRun must settle UsedED before calling this.
    run.PageEd = std::min(run.PageEd, runSheetCount(type, run));
}

void clampRun(PrintRun &run, const EttTyp &type)
{
    run.UsedED = std::clamp(run.UsedED, 0, MaxUsedED);
    run.KopiesED = std::clamp(run.KopiesED, 1, MaxKopiesED);
    run.FirstKartenNrEd = std::clamp(run.FirstKartenNrEd, 1, MaxFirstKartenNr);
    // Leaves at least one free position on the first sheet; with one ticket per sheet, UsedED
    // becomes 0.
    run.UsedED = std::min(run.UsedED, ticketsPerSheet(type) - 1);
    clampPage(run, type);
}

TicketPlace ticketPlace(const EttTyp &type, const PlacementDevice &d, int32_t column, int32_t row)
{
    TicketPlace place;
    // Millimetres become pixels as mm / (mm per inch) × (pixels per inch). The device offset is
    // subtracted first, so the result is relative to the printable area.
    place.X = truncToInt32((type.MarginLeft - d.ox) / d.cx * d.dx + type.PitchX / d.cx * d.dx * column);
    place.Y = truncToInt32((type.MarginTop - d.oy) / d.cy * d.dy + type.PitchY / d.cy * d.dy * row);
    place.W = truncToInt32(type.CardWidth / d.cx * d.dx);
    place.H = truncToInt32(type.CardHeight / d.cy * d.dy);
    return place;
}

int32_t ticketsOffPage(const EttTyp &type, const PageSizeMm &page, double toleranceMm)
{
    // A damaged type may claim millions of columns: the grid's first 1000 tell enough.
    const int64_t columns = std::min(sheetColumns(type), 1000);
    const int64_t rows = std::min(sheetRows(type), 1000);
    int64_t columnsOff = 0, rowsOff = 0;
    for (int64_t column = 0; column < columns; ++column)
        if (type.MarginLeft + type.PitchX * double(column) + type.CardWidth > page.width + toleranceMm)
            ++columnsOff;
    for (int64_t row = 0; row < rows; ++row)
        if (type.MarginTop + type.PitchY * double(row) + type.CardHeight > page.height + toleranceMm)
            ++rowsOff;
    // Inclusion–exclusion: a ticket is off the page if its column or its row is. With 4 columns ×
    // 5 rows, 1 column off and 2 rows off: 5 + 8 − 2 = 11.
    return int32_t(columnsOff * rows + rowsOff * columns - columnsOff * rowsOff);
}

QString ticketsOffPageWarning(const EttTyp &type, const PageSizeMm &page)
{
    const int32_t off = ticketsOffPage(type, page);
    if (off == 0)
        return {};
    const QLocale german(QLocale::German, QLocale::Germany);
    return QStringLiteral("%1 von %2 Eintrittskarten passen nicht auf die Seite (%3 × %4 mm) und werden "
                          "abgeschnitten. Wollen Sie den Kartentyp trotzdem übernehmen?")
        .arg(off)
        .arg(ticketsPerSheet(type))
        .arg(german.toString(page.width, 'f', 1), german.toString(page.height, 'f', 1));
}
