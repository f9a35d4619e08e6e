#pragma once
// What the print page says about a run before and after it prints: seats the
// seat list does not cover, runs large enough to ask first, what was printed
// where, and why a job failed.
#include "printing/printjob.h"
#include "printing/sheetlayout.h"

#include <QString>
#include <cstdint>

class Document;
class QPrinter;
struct PlaceholderInputs;

// Runs of more sheets than this are printed only after a question.
constexpr int32_t LargeRunSheets = 100;

// The ticket numbers of the run that get no line of the seat list, while a
// text of the card uses "[Sitzplatz]" and the seat list is switched on.
struct UncoveredSeats {
    int32_t firstNumber = 0;
    int32_t lastNumber = -1;
    qsizetype seatLines = 0;
    bool any() const { return lastNumber >= firstNumber; }
};
UncoveredSeats uncoveredSeats(const Document &doc, const PlaceholderInputs &inputs, const PrintRun &run);

// The print page's note ("" when every ticket has its seat line), and the
// question "Drucken" asks then.
QString uncoveredSeatsNote(const UncoveredSeats &seats);
QString uncoveredSeatsQuestion(const UncoveredSeats &seats);

// The question before a run of more than LargeRunSheets sheets, "" for a smaller run.
QString largeRunQuestion(const EttTyp &type, const PrintRun &run);

// The status line after a run: "25 Karten auf 3 Blättern in sommerkonzert.pdf
// gedruckt" (a PDF file) or "… auf <Drucker> gedruckt".
QString printedStatusText(const PrintOutcome &outcome, const QPrinter &printer);

// The detail of a failed job: the PDF file or the printer, and the reason.
QString printFailureDetail(const QPrinter &printer);

// After a cancelled or failed run into a PDF file: removes the incomplete
// file. Returns the message to show when it could not be removed ("" when it
// was, or when the run went to a printer).
QString discardIncompletePdf(const QPrinter &printer);
