#pragma once
// The page "Drucken": run settings, the sheet preview and the print tool bar.
// The arithmetic, the preview drawing and the print job live in printing/.
#include "printing/printjob.h"
#include "printing/sheetlayout.h"
#include "render/cardrenderer.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>

class Journal;
class PrintJournalPanel;
struct CardRenderInputs;
struct RunRecord;
struct RunStart;
class QCheckBox;
class QLabel;
class QPainter;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QPushButton;
class Document;
class TKalForm;
struct PreviewDevice;

// What the page reads from its owner when it draws or prints.
struct PrintPageInputs {
    // The current event's values, the seat list and the screen's resolution.
    std::function<CardRenderInputs()> renderInputs;
    // The print journal; null when it cannot be opened.
    std::function<Journal *()> journal;
};

class PrintPage : public QWidget {
    Q_OBJECT
public:
    // The page previews and prints doc; dialogs it opens belong to the page.
    PrintPage(Document &doc, PrintPageInputs inputs, QWidget *parent = nullptr);
    ~PrintPage() override;

    // Redraws the sheet preview.
    void repaintPreview();

    // The run fields, and setting them without their change handlers.
    PrintRun run() const;
    void setRun(const PrintRun &run);

    // Commands of the page and the file menu.
    void ZoominBtnClick();
    void ZoomOutBtnClick();
    void PrintSetupClick();
    void PrintClick();
    void Druckerkalibrieren1Click();
    // "Testrechteck drucken..." of the calibration dialog.
    void printTestRectangle();
    // Prints one ticket of a recorded run again (same number, same code) and
    // records the reprint; true when printed.
    bool reprintTicket(const RunRecord &run, int32_t number);
    // Stops a running print job before its next ticket.
    void cancelPrinting() { cancelRequested_ = true; }
    bool isPrinting() const { return printing_; }
    // The first ticket number of the run, shown by the editor and the export.
    int32_t firstTicketNumber() const;

    // The printer chosen in "Einrichten" (the default printer until then);
    // null when no printer is installed and no file was chosen.
    QPrinter *selectedPrinter();
    // The printable area of that printer in millimetres; A4 without a printer.
    PageSizeMm pageSizeMm();

    // Paints VPaint (its paint event).
    void VPaintPaint(QPainter &painter);

    int32_t PreviewDpi;
    QSpinBox *UsedED, *KopiesED, *FirstKartenNrEd, *PageEd;
    QCheckBox *SchneidBtn;
    QPushButton *ZoominBtn, *ZoomOutBtn;
    QToolButton *SetupBtn, *PrintBtn, *FormatBtn, *EMailBtn, *CalibrateBtn;
    QPushButton *CancelPrintBtn;   // shown while a run prints
    QLabel *SeatNote;              // tickets of the run the seat list does not cover
    QScrollArea *PreviewArea;
    QWidget *VPaint;
    TKalForm *KalForm;
    PrintJournalPanel *JournalPanel;   // "Zuletzt gedruckt" below the first number

signals:
    // "Kartenformat" and "eMail Export" of the tool bar.
    void formatRequested();
    void exportRequested();
    // The run's first ticket number changed (typed, or advanced by a print run).
    void firstTicketNumberChanged();
    // A print run starts (true) or ends (false): the window locks what must
    // not change meanwhile.
    void printingChanged(bool printing);
    // The running job's progress in percent.
    void progressChanged(int percent);
    // A line for the window's status bar (what a finished run printed).
    void statusMessage(const QString &text);

private:
    void clampFields(bool usedToo);
    void updateSeatNote();
    // The questions before a run (uncovered seats, a large run); false when declined.
    bool confirmRun();
    void reportOutcome(const PrintOutcome &outcome, QPrinter &printer);
    RunStart recordedRun(const PrintRun &r, const CardRenderInputs &inputs, const QPrinter &printer) const;
    QPrinter *printerOrPdfFile(std::unique_ptr<QPrinter> &pdf);
    void setPrintingState(bool printing);
    bool reportProgress(int32_t done, int32_t total);
    // The message about a printer with unequal resolutions is modal: it comes
    // after the paint that found them, once per chosen printer.
    void warnAfterPaintIfNotSquare(const PreviewDevice &device);

    Document &doc_;
    PrintPageInputs inputs_;
    QWidget *runPanel_;
    std::unique_ptr<QPrinter> printer_;
    bool printing_ = false;
    bool cancelRequested_ = false;
    QElapsedTimer eventsClock_;
    int progressPercent_ = 0;
    bool squareWarningGiven_ = false;
};
