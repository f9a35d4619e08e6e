/*
 * Builds the print page's texts before and after a run. Before printing, it finds ticket numbers
 * that a seat-using card would print without a seat line and asks about large runs. Afterwards, it
 * reports what was printed and where, explains a failure, and removes a PDF left incomplete.
 * Counts are shown with German digit grouping.
 */
#include "printing/runchecks.h"

#include "core/document.h"
#include "core/programfolder.h"
#include "imaging/fileerrors.h"
#include "render/placeholders.h"

#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <algorithm>
#include <filesystem>

namespace {

const QByteArray SeatPlaceholder = "[Sitzplatz]";

QString count(int64_t n)
{
    // German grouping, so 1234 becomes "1.234".
    return QLocale(QLocale::German, QLocale::Germany).toString(qlonglong(n));
}

QString numberRange(const UncoveredSeats &seats)
{
    // For a single number, the singular form without a range is used, so 81..81 reads "die Karte
    // 81".
    return seats.firstNumber == seats.lastNumber
               ? QStringLiteral("die Karte %1").arg(seats.firstNumber)
               : QStringLiteral("die Karten %1 bis %2").arg(seats.firstNumber).arg(seats.lastNumber);
}

// A text on the card (the middle third of the pasteboard) that shows the seat;
// texts parked on the pasteboard beside the card are not printed.
bool cardUsesSeat(const Document &doc)
{
    // The card's own width and height are also its offset on the pasteboard: the card sits in the
    // middle third, from one card size to two.
    const double cardLeft = mmToDocUnits(doc.ticketType.CardWidth);
    const double cardTop = mmToDocUnits(doc.ticketType.CardHeight);
    // Pool slots are numbered from 1 up to and including SlotCount.
    for (int slot = 1; slot <= ElementPool::SlotCount; ++slot) {
        const Tobs &e = doc.pool[slot];
        if (e.Kind != KindText || !e.Text.contains(SeatPlaceholder))
            continue;
        // Both tests use strict overlap, so a text whose right edge lies exactly on the card's
        // left edge does not count.
        const bool across = double(e.Left) + e.Width > cardLeft && e.Left < 2 * cardLeft;
        const bool down = double(e.Top) + e.Height > cardTop && e.Top < 2 * cardTop;
        if (across && down)
            return true;
    }
    return false;
}

bool isPdfFile(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

} // namespace

UncoveredSeats uncoveredSeats(const Document &doc, const PlaceholderInputs &inputs, const PrintRun &run)
{
    UncoveredSeats seats;
    // The line count is filled in even when the function returns early; the defaults of 0 and −1
    // then make any() false.
    seats.seatLines = inputs.seatList.size();
    if (!inputs.useSeatList || !cardUsesSeat(doc))
        return seats;
    // Computed in 64 bits, so a first number near INT32_MAX plus the copies cannot overflow; the
    // result is capped back to 32 bits below.
    const int64_t lastNumber = int64_t(run.FirstKartenNrEd) + run.KopiesED - 1;
    // Example: with 80 seat lines, first number 71 and 25 copies, the uncovered range is 81 to 95.
    // With 100 lines, first would be 101 and last 95, so nothing is uncovered.
    seats.firstNumber = int32_t(std::max<int64_t>(run.FirstKartenNrEd, seats.seatLines + 1));
    seats.lastNumber = int32_t(std::min<int64_t>(lastNumber, INT32_MAX));
    return seats;
}

QString uncoveredSeatsNote(const UncoveredSeats &seats)
{
    if (!seats.any())
        return {};
    return QStringLiteral("Kein Sitzplatz aus der Liste für %1: Die Sitzplatzliste hat nur %2 Zeilen, und Zeile k "
                          "gehört zur Kartennummer k.")
        .arg(numberRange(seats))
        .arg(seats.seatLines);
}

QString uncoveredSeatsQuestion(const UncoveredSeats &seats)
{
    if (!seats.any())
        return {};
    return QStringLiteral("Die Sitzplatzliste hat keine Zeile für %1, dort wird kein Sitzplatz aus der Liste "
                          "gedruckt. Trotzdem drucken?")
        .arg(numberRange(seats));
}

QString largeRunQuestion(const EttTyp &type, const PrintRun &run)
{
    const int32_t sheets = runSheetCount(type, run);
    // Exactly LargeRunSheets sheets still prints without asking; only 101 and more trigger the
    // question.
    if (sheets <= LargeRunSheets)
        return {};
    return QStringLiteral("Dieser Druckauftrag umfasst %1 Blätter mit %2 Eintrittskarten. Wirklich drucken?")
        .arg(count(sheets), count(run.KopiesED));
}

QString printedStatusText(const PrintOutcome &outcome, const QPrinter &printer)
{
    const QString tickets = outcome.tickets == 1 ? QStringLiteral("1 Karte")
                                                 : QStringLiteral("%1 Karten").arg(count(outcome.tickets));
    const QString sheets = outcome.pages == 1 ? QStringLiteral("1 Blatt")
                                              : QStringLiteral("%1 Blättern").arg(count(outcome.pages));
    // A PDF is named by its file name alone, without folders; a printer is named by its printer
    // name.
    const QString where = isPdfFile(printer) ? QStringLiteral("in %1").arg(fileNamePart(printer.outputFileName()))
                                             : QStringLiteral("auf %1").arg(printer.printerName());
    return QStringLiteral("%1 auf %2 %3 gedruckt").arg(tickets, sheets, where);
}

QString printFailureDetail(const QPrinter &printer)
{
    if (isPdfFile(printer)) {
        // A write error the system can still reproduce on the file gives the reason; when it
        // reports none, the generic incomplete-PDF text is used.
        const int error = probeWriteError(printer.outputFileName());
        return fileFailureDetail(printer.outputFileName(),
                                 error ? fileErrorReason(error)
                                       : QStringLiteral("Die PDF-Datei konnte nicht vollständig geschrieben werden"));
    }
    return QStringLiteral("Drucker: %1\nGrund: Das Drucksystem hat den Auftrag nicht angenommen")
        .arg(printer.printerName());
}

QString discardIncompletePdf(const QPrinter &printer)
{
    if (!isPdfFile(printer))
        return {};
    const QString path = printer.outputFileName();
    // Only a plain file the run wrote is removed, never a device or a link.
    std::error_code error;
    // symlink_status does not follow a link, so a link is seen as a link and not as its target. A
    // status that cannot be read has no regular type and ends in the message.
    const auto status = std::filesystem::symlink_status(QFile::encodeName(path).toStdString(), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    // The message is also returned when a regular file exists but QFile::remove fails.
    if (status.type() == std::filesystem::file_type::regular && QFile::remove(path))
        return {};
    return QStringLiteral("Die PDF-Datei \"%1\" ist unvollständig und konnte nicht gelöscht werden.").arg(path);
}
