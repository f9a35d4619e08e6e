/*
 * A print page with a panel of run settings (used positions, ticket count, shown page, first
 * number, cut lines), a tool bar, and a scrollable preview whose paint events come back to
 * VPaintPaint. run reads the spin boxes into a PrintRun, and setRun writes one back with signals
 * blocked. Every field change goes through clampRun or clampPage against doc_.ticketType before
 * the preview is repainted. PrintClick asks about seats, large runs, the sheet on the printer and
 * repeated numbers, then begins a journal run and prints, reporting progress through
 * reportProgress. Afterwards it records and reports the outcome. The printer object is made on
 * demand, and a PDF file is used when no printer is installed; printing_ stops preview painting
 * and second jobs while a run is going.
 */
#include "ui/PrintPage.h"

#include "core/document.h"
#include "core/programfolder.h"
#include "core/prompts.h"
#include "printing/printjob.h"
#include "printing/runchecks.h"
#include "printing/sheetonpage.h"
#include "printing/sheetpreview.h"
#include "render/cardrenderer.h"
#include "ui/KalibrateUnit1.h"
#include "ui/PrintJournalPanel.h"
#include "ui/modal.h"
#include "ui/themeicons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The paint box of the preview: its paint event is the page's VPaintPaint.
class PreviewSurface : public QWidget {
public:
    // The page is only pointed to; the surface draws nothing of its own.
    explicit PreviewSurface(PrintPage *page) : page_(page) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setClipRect(event->rect());   // render only the tickets in view
        page_->VPaintPaint(painter);
    }

private:
    PrintPage *page_;
};

// The tool tip and the status tip share one text, and an empty tip leaves both empty.
QSpinBox *runField(const char *name, int min, int max, int value, const QString &tip)
{
    auto *e = new QSpinBox;
    e->setObjectName(QLatin1String(name));
    e->setRange(min, max);
    e->setValue(value);
    e->setToolTip(tip);
    e->setStatusTip(tip);
    return e;
}

QToolButton *toolButton(const QString &caption, const QString &tip, const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    // A button without its own tip shows its caption as tool tip, while its status tip stays
    // empty.
    b->setToolTip(tip.isEmpty() ? caption : tip);
    b->setStatusTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

// Milliseconds between two looks at the user's input during a print run.
constexpr qint64 EventsInterval = 40;

} // namespace

PrintPage::PrintPage(Document &doc, PrintPageInputs inputs, QWidget *parent)
    : QWidget(parent), PreviewDpi(InitialPreviewDpi), doc_(doc), inputs_(std::move(inputs))
{
    // A default PrintRun supplies the starting values, so the fields start with the same defaults
    // as PrintRun.
    const PrintRun initial;
    UsedED = runField("UsedED", 0, MaxUsedED, initial.UsedED, QStringLiteral("Schon bedruckte Positionen festlegen"));
    KopiesED = runField("KopiesED", 1, MaxKopiesED, initial.KopiesED, QStringLiteral("Anzahl der Kopien festlegen"));
    FirstKartenNrEd = runField("FirstKartenNrEd", 1, MaxFirstKartenNr, initial.FirstKartenNrEd, QString());
    PageEd = runField("PageEd", 1, MaxPageEd, initial.PageEd, QString());
    SchneidBtn = new QCheckBox(QStringLiteral("Schneidelinien"));
    SchneidBtn->setObjectName(QStringLiteral("SchneidBtn"));
    ZoominBtn = new QPushButton(QStringLiteral("Vergrößern"));
    ZoominBtn->setObjectName(QStringLiteral("ZoominBtn"));
    ZoominBtn->setToolTip(QStringLiteral("Vergrößert die Druckvorschau"));
    ZoomOutBtn = new QPushButton(QStringLiteral("Verkleinern"));
    ZoomOutBtn->setObjectName(QStringLiteral("ZoomOutBtn"));
    ZoomOutBtn->setToolTip(QStringLiteral("Verkleinert die Druckvorschau"));

    auto *settings = new QFormLayout;
    settings->addRow(QStringLiteral("Schon benutzte:"), UsedED);
    settings->addRow(QStringLiteral("Kartenanzahl:"), KopiesED);
    settings->addRow(QStringLiteral("Gezeigte Seite:"), PageEd);
    settings->addRow(QStringLiteral("1. Kartennummer:"), FirstKartenNrEd);
    // The panel gets callbacks instead of values, so it sees the journal and the event as they are
    // at each call.
    JournalPanel = new PrintJournalPanel({[this] { return inputs_.journal ? inputs_.journal() : nullptr; },
                                          [this] {
                                              const PlaceholderInputs p = inputs_.renderInputs().placeholders;
                                              // When the placeholders do not hold a current event,
                                              // the journal is given an empty EventFieldValues.
                                              return p.eventCurrent ? p.values : EventFieldValues{};
                                          }},
                                         FirstKartenNrEd);
    settings->addRow(JournalPanel);
    settings->addRow(SchneidBtn);
    settings->addRow(ZoominBtn);
    settings->addRow(ZoomOutBtn);
    SeatNote = new QLabel;
    SeatNote->setObjectName(QStringLiteral("SeatNote"));
    SeatNote->setWordWrap(true);
    SeatNote->setVisible(false);
    settings->addRow(SeatNote);
    runPanel_ = new QWidget;
    runPanel_->setLayout(settings);
    // The fixed 220-pixel width is why the journal line and the seat note are word-wrapped.
    runPanel_->setFixedWidth(220);

    SetupBtn = toolButton(QStringLiteral("Einrichten"), QStringLiteral("Richtet den Drucker ein"), "SetupBtn");
    PrintBtn = toolButton(QStringLiteral("Drucken"), QStringLiteral("Druckt die Vistenkarte"), "PrintBtn");
    FormatBtn = toolButton(QStringLiteral("Kartenformat"), QStringLiteral("Verändert die Einstellungen der Größe und der Abstände"), "FormatBtn");
    EMailBtn = toolButton(QStringLiteral("eMail Export"), QStringLiteral("Speichert die Visitenkarte als Bitmap"), "EMailBtn");
    CalibrateBtn = toolButton(QStringLiteral("Kalibrieren"), QString(), "CalibrateBtn");
    CancelPrintBtn = new QPushButton(QStringLiteral("Druck abbrechen"));
    CancelPrintBtn->setObjectName(QStringLiteral("CancelPrintBtn"));
    CancelPrintBtn->setToolTip(QStringLiteral("Bricht den Druck nach der laufenden Karte ab"));
    CancelPrintBtn->setVisible(false);
    SetupBtn->setIcon(themeIcon("document-page-setup"));
    PrintBtn->setIcon(themeIcon("document-print"));
    FormatBtn->setIcon(themeIcon("document-properties"));
    EMailBtn->setIcon(themeIcon("mail-send"));
    CalibrateBtn->setIcon(ownIcon("pelladromika-calibrate"));
    ZoominBtn->setIcon(themeIcon("zoom-in"));
    ZoomOutBtn->setIcon(themeIcon("zoom-out"));
    CancelPrintBtn->setIcon(themeIcon("process-stop"));
    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("PrintToolBar"));
    bar->setAccessibleName(QStringLiteral("Druckfunktionen"));
    // CancelPrintBtn is placed beside the bar, not in it, and is shown only while a run is going.
    for (QToolButton *b : {SetupBtn, PrintBtn, FormatBtn, EMailBtn, CalibrateBtn})
        bar->addWidget(b);
    // The toolkit's button for buttons that do not fit.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("Weitere Schaltflächen"));

    VPaint = new PreviewSurface(this);
    VPaint->setObjectName(QStringLiteral("VPaint"));
    VPaint->setAccessibleName(QStringLiteral("Druckvorschau"));
    PreviewArea = new QScrollArea;
    PreviewArea->setObjectName(QStringLiteral("PreviewArea"));
    PreviewArea->setAccessibleName(QStringLiteral("Druckvorschau"));
    PreviewArea->setBackgroundRole(QPalette::Dark);
    PreviewArea->setWidget(VPaint);
    PreviewArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *top = new QHBoxLayout;
    top->addWidget(bar, 1);
    top->addWidget(CancelPrintBtn);
    auto *right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(PreviewArea, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(runPanel_);
    layout->addLayout(right, 1);

    // Made once at start-up: reads the calibration from options.dat.
    KalForm = new TKalForm(this);
    // The calibration dialog's test print goes through this page, so it uses the same choice
    // between printer and PDF file.
    KalForm->testPrint = [this] { printTestRectangle(); };

    connect(FormatBtn, &QToolButton::clicked, this, &PrintPage::formatRequested);
    connect(EMailBtn, &QToolButton::clicked, this, &PrintPage::exportRequested);
    connect(SetupBtn, &QToolButton::clicked, this, &PrintPage::PrintSetupClick);
    connect(PrintBtn, &QToolButton::clicked, this, &PrintPage::PrintClick);
    connect(CalibrateBtn, &QToolButton::clicked, this, &PrintPage::Druckerkalibrieren1Click);
    connect(ZoominBtn, &QPushButton::clicked, this, &PrintPage::ZoominBtnClick);
    connect(ZoomOutBtn, &QPushButton::clicked, this, &PrintPage::ZoomOutBtnClick);
    connect(CancelPrintBtn, &QPushButton::clicked, this, &PrintPage::cancelPrinting);
    // The first repaint gives the surface its size before any paint event arrives.
    repaintPreview();
    // Only a change of used positions clamps the whole run; changes to the count or the page clamp
    // the page alone.
    connect(UsedED, &QSpinBox::valueChanged, this, [this] { clampFields(true); });
    connect(KopiesED, &QSpinBox::valueChanged, this, [this] { clampFields(false); });
    connect(PageEd, &QSpinBox::valueChanged, this, [this] { clampFields(false); });
    connect(SchneidBtn, &QCheckBox::toggled, this, &PrintPage::repaintPreview);
    // The editor shows the first ticket of the run.
    connect(FirstKartenNrEd, &QSpinBox::valueChanged, this, &PrintPage::firstTicketNumberChanged);
}

PrintPage::~PrintPage() = default;

void PrintPage::repaintPreview()
{
    // An empty surface is never painted, so the size is set here too.
    if (!printing_)
        VPaint->resize(previewSize(previewDeviceOf(selectedPrinter()), PreviewDpi));
    VPaint->update();
    updateSeatNote();
}

void PrintPage::updateSeatNote()
{
    const QString note = uncoveredSeatsNote(uncoveredSeats(doc_, inputs_.renderInputs().placeholders, run()));
    if (SeatNote->text() != note)
        SeatNote->setText(note);
    SeatNote->setVisible(!note.isEmpty());
}

int32_t PrintPage::firstTicketNumber() const
{
    return FirstKartenNrEd->value();
}

PrintRun PrintPage::run() const
{
    PrintRun r;
    r.UsedED = UsedED->value();
    r.KopiesED = KopiesED->value();
    r.FirstKartenNrEd = FirstKartenNrEd->value();
    r.PageEd = PageEd->value();
    r.SchneidBtn = SchneidBtn->isChecked();
    return r;
}

void PrintPage::setRun(const PrintRun &r)
{
    // Blocking the signals stops each setValue from calling clampFields again, which would call
    // setRun once more.
    const QSignalBlocker b1(UsedED), b2(KopiesED), b3(FirstKartenNrEd), b4(PageEd), b5(SchneidBtn);
    UsedED->setValue(r.UsedED);
    KopiesED->setValue(r.KopiesED);
    FirstKartenNrEd->setValue(r.FirstKartenNrEd);
    PageEd->setValue(r.PageEd);
    SchneidBtn->setChecked(r.SchneidBtn);
}

void PrintPage::clampFields(bool usedToo)
{
    PrintRun r = run();
    if (usedToo)
        clampRun(r, doc_.ticketType);
    else
        clampPage(r, doc_.ticketType);
    setRun(r);
    repaintPreview();
}

void PrintPage::ZoominBtnClick()
{
    PreviewDpi = zoomedIn(PreviewDpi);
    repaintPreview();
}

void PrintPage::ZoomOutBtnClick()
{
    PreviewDpi = zoomedOut(PreviewDpi);
    repaintPreview();
}

QPrinter *PrintPage::selectedPrinter()
{
    // A printer object is made only when an installed printer exists. Once made, it is kept for
    // later calls.
    if (!printer_ && !QPrinterInfo::availablePrinters().isEmpty())
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer_)
        return nullptr;
    // A printer object without an installed printer can still write a file chosen in the setup.
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
        return nullptr;
    return printer_.get();
}

PageSizeMm PrintPage::pageSizeMm()
{
    const QPrinter *printer = selectedPrinter();
    // Without a printer the page size is a default PageSizeMm.
    if (!printer)
        return {};
    const PreviewDevice device = previewDeviceOf(printer);
    // Pixels divided by dots per inch give inches, and multiplying by MmPerInch gives millimetres.
    // std::max keeps a zero resolution from dividing by zero. For example, 4960 pixels at 600 dpi
    // is about 8.27 inches, about 210 mm at 25.4 mm per inch.
    return {device.pageWidth / double(std::max(1, device.dpiX)) * MmPerInch,
            device.pageHeight / double(std::max(1, device.dpiY)) * MmPerInch};
}

void PrintPage::VPaintPaint(QPainter &painter)
{
    // A paint request during a render or a print run is dropped.
    if (RenderBusy() || printing_)
        return;
    // The run is clamped and written back, so the fields show the values the preview is drawn
    // with.
    PrintRun r = run();
    clampRun(r, doc_.ticketType);
    setRun(r);
    // The seat list or the card may have changed since the last look.
    updateSeatNote();
    const PreviewDevice device = previewDeviceOf(selectedPrinter());
    // A printer with different horizontal and vertical resolutions is reported once, after this
    // paint.
    warnAfterPaintIfNotSquare(device);
    const QSize size = previewSize(device, PreviewDpi);
    // A new size repaints the surface later.
    if (VPaint->size() != size) {
        VPaint->resize(size);
        return;
    }
    // Only the rectangle in the clip set by PreviewSurface needs to come out, since the painter is
    // clipped there.
    paintPreview(painter, size, doc_, inputs_.renderInputs(), r, PreviewDpi);
}

void PrintPage::warnAfterPaintIfNotSquare(const PreviewDevice &device)
{
    // Equal resolutions need no warning. Otherwise it is given once, until PrintSetupClick clears
    // the flag.
    if (device.dpiX == device.dpiY || squareWarningGiven_)
        return;
    squareWarningGiven_ = true;
    // The warning is queued, so its message box opens after the paint event has finished, not
    // inside it.
    QMetaObject::invokeMethod(
        this, [x = device.dpiX, y = device.dpiY] { warnIfNotSquare(x, y); }, Qt::QueuedConnection);
}

void PrintPage::PrintSetupClick()
{
    // Setup makes a printer object even when none is installed, so a PDF file can be chosen here.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), this);
    dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
    runModal(dialog);
    squareWarningGiven_ = false;   // another printer may have other resolutions
    repaintPreview();
}

QPrinter *PrintPage::printerOrPdfFile(std::unique_ptr<QPrinter> &pdf)
{
    if (QPrinter *printer = selectedPrinter())
        return printer;
    // No printer installed: the run goes into a PDF file.
    const QString name = askSaveFileName(QStringLiteral("Eintrittskarten in PDF-Datei drucken"),
                                         QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"), QString(),
                                         QStringLiteral("pdf"));
    if (name.isEmpty())
        return nullptr;
    // The PDF printer belongs to the caller's pdf pointer and lives only as long as it does.
    pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpPdfPrinter(*pdf, name, PreviewDevice{}.dpiX);
    return pdf.get();
}

void PrintPage::setPrintingState(bool printing)
{
    // cancelRequested_ is cleared on entry and on exit, so a cancel click from one run never
    // reaches the next.
    printing_ = printing;
    cancelRequested_ = false;
    runPanel_->setEnabled(!printing);
    for (QToolButton *b : {SetupBtn, PrintBtn, FormatBtn, EMailBtn, CalibrateBtn})
        b->setEnabled(!printing);
    CancelPrintBtn->setVisible(printing);
    progressPercent_ = 0;
    emit progressChanged(0);
    emit printingChanged(printing);
    // The clock restarts, so the first look at input comes one interval after the state changes.
    eventsClock_.start();
}

bool PrintPage::reportProgress(int32_t done, int32_t total)
{
    // The product is computed in 64 bits, so done × 100 cannot overflow, and a zero total counts
    // as 1. 37 of 120 gives 30.
    const int percent = int(int64_t(done) * 100 / std::max(1, total));
    if (progressPercent_ != percent) {
        progressPercent_ = percent;
        emit progressChanged(percent);
    }
    // Look at the user's input now and then, so that the run can be cancelled.
    if (eventsClock_.elapsed() >= EventsInterval) {
        // Handling events here lets a click on the cancel button be seen while the job is still
        // running.
        QCoreApplication::processEvents();
        eventsClock_.restart();
    }
    // False tells the print loop to stop after the current ticket.
    return !cancelRequested_;
}

bool PrintPage::confirmRun()
{
    PrintRun r = run();
    // The clamped copy is only used for the questions; the fields are not changed.
    clampRun(r, doc_.ticketType);
    const QString seats = uncoveredSeatsQuestion(uncoveredSeats(doc_, inputs_.renderInputs().placeholders, r));
    if (!seats.isEmpty() && showMessage(QStringLiteral("Sitzplätze"), seats, MsgIcon::Question, MsgYes | MsgNo) != MsgYes)
        return false;
    const QString large = largeRunQuestion(doc_.ticketType, r);
    // An empty text means no question is needed; any answer other than Yes stops the print.
    return large.isEmpty() || showMessage(QStringLiteral("Drucken"), large, MsgIcon::Question, MsgYes | MsgNo) == MsgYes;
}

void PrintPage::PrintClick()
{
    // A click during a run, or a No to any run question, does nothing.
    if (printing_ || !confirmRun())
        return;
    std::unique_ptr<QPrinter> pdf;
    QPrinter *printer = printerOrPdfFile(pdf);
    // Nothing is printed without a printer or PDF file, or when confirmSheetOnPrinter refuses the
    // sheet for that printer.
    if (!printer || !confirmSheetOnPrinter(*printer, doc_.ticketType))
        return;
    PrintRun r = run();
    // A fresh clamped copy is the run that is printed and afterwards written back to the fields.
    clampRun(r, doc_.ticketType);
    CardRenderInputs inputs = inputs_.renderInputs();
    if (!JournalPanel->confirmNumbers(r.FirstKartenNrEd, r.KopiesED)
        || !JournalPanel->beginRun(recordedRun(r, inputs, *printer), inputs))
        return;
    setPrintingState(true);
    const PrintOutcome outcome =
        printRun(*printer, doc_, inputs, r, KalForm->calibration(),
                 [this](int32_t done, int32_t total) { return reportProgress(done, total); });
    // The printing state is left before the journal and the user hear of the outcome, so the panel
    // and buttons work again for the messages.
    setPrintingState(false);
    JournalPanel->finishRun(outcome);
    setRun(r);
    reportOutcome(outcome, *printer);
    // The run advanced the first ticket number.
    emit firstTicketNumberChanged();
}

void PrintPage::reportOutcome(const PrintOutcome &outcome, QPrinter &printer)
{
    // A job that never started counts as failed too.
    const bool failed = !outcome.started || outcome.failed;
    if (!outcome.cancelled && !failed) {
        // Only a run that was neither cancelled nor failed gets a status line, with no message
        // box.
        emit statusMessage(printedStatusText(outcome, printer));
        return;
    }
    // The reason is looked for while the file is still there.
    const QString detail = failed ? printFailureDetail(printer) : QString();
    // A job that never started has not touched the file: an older one stays.
    const QString notRemoved = outcome.started ? discardIncompletePdf(printer) : QString();
    if (failed)
        showMessage(QStringLiteral("Fehler"), printFailedText(), MsgIcon::Information, MsgOk, detail);
    if (!notRemoved.isEmpty())
        showMessage(QStringLiteral("Fehler"), notRemoved, MsgIcon::Information);
}

RunStart PrintPage::recordedRun(const PrintRun &r, const CardRenderInputs &inputs, const QPrinter &printer) const
{
    RunStart start;
    // The journal gets only the file-name part of the design file.
    start.designFile = fileNamePart(doc_.CurrentFileName);
    start.ticketType = doc_.ticketType.typeName();
    start.first = r.FirstKartenNrEd;
    start.asked = r.KopiesED;
    // The target is the PDF file for PDF output and the printer name otherwise.
    start.target = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    // Seat lines are recorded only when the run prints from the seat list.
    if (inputs.placeholders.useSeatList)
        start.seatLines = inputs.placeholders.seatList;
    return start;
}

bool PrintPage::reprintTicket(const RunRecord &recorded, int32_t number)
{
    std::unique_ptr<QPrinter> pdf;
    QPrinter *printer = printerOrPdfFile(pdf);
    Journal *journal = inputs_.journal ? inputs_.journal() : nullptr;
    // A reprint needs a printer or file and a journal, and is refused while a run is going.
    if (!printer || !journal || printing_)
        return false;
    PrintRun r;
    r.UsedED = 0;
    // One ticket at position 0 with the requested number.
    r.KopiesED = 1;
    r.FirstKartenNrEd = number;
    CardRenderInputs inputs = inputs_.renderInputs();
    // The ticket is coded with the recorded run's id and the journal key, not with a new run.
    inputs.ticketCodeRun = uint32_t(recorded.id);
    inputs.ticketCodeKey = journal->key();
    setPrintingState(true);
    const PrintOutcome outcome = printRun(*printer, doc_, inputs, r, KalForm->calibration());
    setPrintingState(false);
    // The job moved the document's current number: the views show the run's first again.
    emit firstTicketNumberChanged();
    // Anything but exactly one printed ticket counts as a failure, and no reprint is recorded.
    if (!outcome.started || outcome.failed || outcome.tickets != 1) {
        showMessage(QStringLiteral("Fehler"), printFailedText(), MsgIcon::Information);
        return false;
    }
    // The reprint is added to the recorded run, with the PDF file or printer name as its target.
    journal->recordReprint(recorded.id, number,
                           printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName()
                                                                          : printer->printerName());
    return true;
}

void PrintPage::printTestRectangle()
{
    std::unique_ptr<QPrinter> pdf;
    // When the user declines a PDF file, nothing happens. A failed test print shows the failure
    // detail.
    if (QPrinter *printer = printerOrPdfFile(pdf); printer && !::printTestRectangle(*printer))
        showMessage(QStringLiteral("Fehler"), printFailedText(), MsgIcon::Information, MsgOk,
                    printFailureDetail(*printer));
}

// Calibration is handed to the free function of the same name, with the dialog made in the
// constructor.
void PrintPage::Druckerkalibrieren1Click()
{
    ::Druckerkalibrieren1Click(*KalForm);
}

