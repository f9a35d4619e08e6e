/*
 * A panel on the print page that reaches the print journal only through the callbacks in
 * PrintJournalSources. It calls them anew on each use, so a journal that cannot be opened is
 * treated as null every time. refresh shows the last printed range for the current event and
 * enables the next-number button only when such a range exists. Around a print job, confirmNumbers
 * asks about numbers printed before, beginRun records a run and hands its id and the journal key
 * to the renderer, and finishRun stores how many tickets were printed. run_ carries the run id
 * from beginRun to finishRun.
 */
#include "ui/PrintJournalPanel.h"

#include "core/prompts.h"
#include "printing/printjob.h"
#include "render/cardrenderer.h"

#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString rangeText(int32_t from, int32_t to)
{
    // A single number stands alone; otherwise an en-dash range is built, so 5 and 12 give "5–12".
    return from == to ? QString::number(from) : QStringLiteral("%1–%2").arg(from).arg(to);
}

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

PrintJournalPanel::PrintJournalPanel(PrintJournalSources sources, QSpinBox *firstNumberField, QWidget *parent)
    : QWidget(parent), sources_(std::move(sources)), firstNumber_(firstNumberField)
{
    setObjectName(QStringLiteral("PrintJournalPanel"));
    LastPrintedLabel = new QLabel;
    LastPrintedLabel->setObjectName(QStringLiteral("LastPrintedLabel"));
    NextNumberBtn = new QPushButton(QStringLiteral("&Nächste freie Nummer"));
    NextNumberBtn->setObjectName(QStringLiteral("NextNumberBtn"));
    // Stacked: the run panel is narrow, and the line names a range and a date.
    LastPrintedLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LastPrintedLabel);
    layout->addWidget(NextNumberBtn);
    connect(NextNumberBtn, &QPushButton::clicked, this, &PrintJournalPanel::NextNumberBtnClick);
    // The journal is opened when the page is first shown, not at start-up.
    LastPrintedLabel->setText(QStringLiteral("Zuletzt gedruckt: –"));
    // The button stays disabled until refresh finds something already printed.
    NextNumberBtn->setEnabled(false);
}

void PrintJournalPanel::refresh()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    // No journal and no earlier run both lead to the dash line.
    const std::optional<PrintedRange> last = journal ? journal->lastPrinted(sources_.currentEvent()) : std::nullopt;
    LastPrintedLabel->setText(last ? QStringLiteral("Zuletzt gedruckt: %1 am %2")
                                         .arg(rangeText(last->from, last->to), last->when.toString(DateFormat))
                                   : QStringLiteral("Zuletzt gedruckt: –"));
    // The button is usable only when something has been printed for the event.
    NextNumberBtn->setEnabled(last.has_value());
}

void PrintJournalPanel::NextNumberBtnClick()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    if (!journal)
        return;
    // When the journal offers no next number, the field keeps its value.
    if (const std::optional<int32_t> next = journal->nextUnprinted(sources_.currentEvent()))
        firstNumber_->setValue(*next);
}

bool PrintJournalPanel::confirmNumbers(int32_t first, int32_t count)
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    // Without a journal nothing can be checked, so printing goes ahead without a question.
    if (!journal)
        return true;
    const std::vector<PrintedRange> before = journal->printedBefore(sources_.currentEvent(), first, count);
    if (before.empty())
        return true;
    QStringList lines;
    // Each earlier range becomes one line with its date, such as "5–12 am 03.04.2024".
    for (const PrintedRange &r : before)
        lines << QStringLiteral("%1 am %2").arg(rangeText(r.from, r.to), r.when.toString(DateFormat));
    const QString text = QStringLiteral("Diese Nummern wurden für diese Veranstaltung schon gedruckt:\n%1\n\n"
                                        "Trotzdem drucken?")
                             .arg(lines.join(QLatin1Char('\n')));
    return showMessage(QStringLiteral("Drucken"), text, MsgIcon::Question, MsgYes | MsgNo) == MsgYes;
}

bool PrintJournalPanel::beginRun(RunStart start, CardRenderInputs &inputs)
{
    // A run left from an earlier call is dropped first, so a failed beginRun never leaves an old
    // id for finishRun.
    run_.reset();
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    if (journal) {
        // The event is set here from the current grid, replacing whatever the caller put in start.
        start.event = sources_.currentEvent();
        run_ = journal->beginRun(start);
    }
    if (!run_) {
        // Printing stays possible, but its checked codes are those of no run.
        return showMessage(QStringLiteral("Drucken"),
                           QStringLiteral("Das Druckprotokoll konnte nicht geschrieben werden. Ohne Eintrag im "
                                          "Druckprotokoll drucken? Prüfcodes dieser Karten werden beim Einlass "
                                          "abgewiesen."),
                           MsgIcon::Question, MsgYes | MsgNo, journal ? journal->lastError() : QString())
               == MsgYes;
    }
    // The 64-bit run id is cast to 32 bits for the ticket codes; run 7 gives ticketCodeRun 7.
    inputs.ticketCodeRun = uint32_t(*run_);
    // journal is not null here, because run_ can only be set when a journal was found.
    inputs.ticketCodeKey = journal->key();
    return true;
}

void PrintJournalPanel::finishRun(const PrintOutcome &outcome)
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    // Whatever may have reached the printer counts as printed: a number
    // recorded too many only skips a number, one too few would turn away a
    // real ticket at the door.
    if (journal && run_ && outcome.started && !journal->setPrinted(*run_, outcome.tickets))
        showMessage(QStringLiteral("Fehler"), QStringLiteral("Das Druckprotokoll konnte nicht geschrieben werden."),
                    MsgIcon::Information, MsgOk, journal->lastError());
    // run_ is cleared before the label is reread from the journal, so the next beginRun starts
    // without an id.
    run_.reset();
    refresh();
}
