/*
 * Runs the door admission page. A code typed into CodeEdit and confirmed with Enter goes to the
 * journal's check for the chosen event, and the answer appears as a coloured headline, a detail
 * line, updated counters and a new row in the list of last scans. Everything from outside comes
 * through the DoorPageSources callbacks, any of which may be empty. Each action asks for the
 * journal again, and when it gets none it shows a message or returns. refresh() runs on every show
 * and rebuilds events_, which the combo's indices and chosenEvent share. Scan rows carry run,
 * number and an admission flag in item roles, so takeBackSelected can undo an admission.
 */
#include "ui/DoorPage.h"

#include "core/prompts.h"
#include "imaging/atomicfile.h"
#include "imaging/fileerrors.h"
#include "journal/doorview.h"
#include "journal/journalcsv.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list keeps at most this many rows; the oldest drop off the bottom.
constexpr int ShownScans = 50;
// These roles hold what Journal::takeBack needs and whether the row still stands for an admission.
constexpr int RunRole = Qt::UserRole;
constexpr int NumberRole = Qt::UserRole + 1;
constexpr int AdmittedRole = Qt::UserRole + 2;

// FieldDatumUhrzeit is used as a 1-based field number. A name "Gala" with date field "Abend" gives
// "Gala (Abend)"; with an empty date field it gives just "Gala".
QString eventCaption(const EventFieldValues &e)
{
    const QString date = e[size_t(FieldDatumUhrzeit - 1)];
    return date.isEmpty() ? e[0] : QStringLiteral("%1 (%2)").arg(e[0], date);
}

const QString JournalFailed = QStringLiteral("Das Druckprotokoll konnte nicht geöffnet werden.");

} // namespace

DoorPage::DoorPage(DoorPageSources sources, QWidget *parent) : QWidget(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("DoorPage"));
    EventCombo = new QComboBox;
    EventCombo->setObjectName(QStringLiteral("EventCombo"));
    CodeEdit = new QLineEdit;
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setAccessibleName(QStringLiteral("Kartencode"));
    AnswerLabel = new QLabel;
    AnswerLabel->setObjectName(QStringLiteral("AnswerLabel"));
    AnswerLabel->setAlignment(Qt::AlignCenter);
    AnswerLabel->setMinimumHeight(96);
    QFont big = AnswerLabel->font();
    big.setPointSize(36);
    big.setBold(true);
    AnswerLabel->setFont(big);
    AnswerLabel->setAutoFillBackground(true);
    AnswerLabel->setAccessibleName(QStringLiteral("Antwort"));
    DetailLabel = new QLabel;
    DetailLabel->setObjectName(QStringLiteral("DetailLabel"));
    DetailLabel->setAlignment(Qt::AlignCenter);
    QFont medium = DetailLabel->font();
    medium.setPointSize(16);
    DetailLabel->setFont(medium);
    DetailLabel->setAccessibleName(QStringLiteral("Einzelheiten"));
    CountsLabel = new QLabel;
    CountsLabel->setObjectName(QStringLiteral("CountsLabel"));
    CountsLabel->setAccessibleName(QStringLiteral("Zähler"));
    ScanList = new QListWidget;
    ScanList->setObjectName(QStringLiteral("ScanList"));
    ScanList->setAccessibleName(QStringLiteral("Letzte Scans"));
    TakeBackBtn = new QPushButton(QStringLiteral("Einlass &zurücknehmen"));
    TakeBackBtn->setObjectName(QStringLiteral("TakeBackBtn"));
    ExportTicketsBtn = new QPushButton(QStringLiteral("&Karten exportieren..."));
    ExportTicketsBtn->setObjectName(QStringLiteral("ExportTicketsBtn"));
    ExportLogBtn = new QPushButton(QStringLiteral("Einlass&protokoll exportieren..."));
    ExportLogBtn->setObjectName(QStringLiteral("ExportLogBtn"));

    auto *form = new QFormLayout;
    auto *eventLabel = new QLabel(QStringLiteral("&Veranstaltung:"));
    eventLabel->setBuddy(EventCombo);
    form->addRow(eventLabel, EventCombo);
    auto *codeLabel = new QLabel(QStringLiteral("&Code:"));
    codeLabel->setBuddy(CodeEdit);
    form->addRow(codeLabel, CodeEdit);
    auto *scansLabel = new QLabel(QStringLiteral("&Letzte Scans:"));
    scansLabel->setBuddy(ScanList);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TakeBackBtn);
    buttons->addStretch(1);
    buttons->addWidget(ExportTicketsBtn);
    buttons->addWidget(ExportLogBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(AnswerLabel);
    layout->addWidget(DetailLabel);
    layout->addWidget(CountsLabel);
    layout->addWidget(scansLabel);
    layout->addWidget(ScanList, 1);
    layout->addLayout(buttons);

    connect(CodeEdit, &QLineEdit::returnPressed, this, &DoorPage::checkEnteredCode);
    connect(TakeBackBtn, &QPushButton::clicked, this, &DoorPage::takeBackSelected);
    connect(ExportTicketsBtn, &QPushButton::clicked, this, &DoorPage::exportTickets);
    connect(ExportLogBtn, &QPushButton::clicked, this, &DoorPage::exportDoorLog);
    // refresh() blocks this signal while it rebuilds the combo and calls showCounts itself.
    connect(EventCombo, &QComboBox::currentIndexChanged, this, [this] { showCounts(); });
    // Focus given to the page goes to the code field, so a scanner's keystrokes land there.
    setFocusProxy(CodeEdit);
}

void DoorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reloaded on every show so that events changed on other pages appear, and then focus goes to
    // the field for the next scan.
    refresh();
    CodeEdit->setFocus();
}

void DoorPage::refresh()
{
    events_ = sources_.events ? sources_.events() : std::vector<EventFieldValues>{};
    // The old index is kept if it is still in range; otherwise the program's current event is used
    // (0 without that callback). On the first show keep is -1, so current applies.
    const int keep = EventCombo->currentIndex();
    const QSignalBlocker block(EventCombo);
    EventCombo->clear();
    for (const EventFieldValues &e : events_)
        EventCombo->addItem(eventCaption(e));
    const int current = sources_.currentEvent ? sources_.currentEvent() : 0;
    EventCombo->setCurrentIndex(keep >= 0 && keep < int(events_.size()) ? keep : current);
    showCounts();
}

EventFieldValues DoorPage::chosenEvent() const
{
    const int i = EventCombo->currentIndex();
    // An index out of range, such as -1 with no events, gives an empty EventFieldValues, which is
    // still handed on to the journal.
    return i >= 0 && i < int(events_.size()) ? events_[size_t(i)] : EventFieldValues{};
}

void DoorPage::showCounts()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    // Without a journal, the counters keep their previous text.
    if (!journal)
        return;
    const Journal::DoorCounts c = journal->doorCounts(chosenEvent());
    CountsLabel->setText(
        QStringLiteral("Gedruckt: %1    Eingelassen: %2    Abgewiesen: %3").arg(c.printed).arg(c.admitted).arg(c.rejected));
}

void DoorPage::checkEnteredCode()
{
    // trimmed() drops whitespace a scanner may add, and toLatin1 turns characters outside Latin-1
    // into '?'. The field is cleared even for an empty code, so the next scan starts fresh.
    const QByteArray code = CodeEdit->text().trimmed().toLatin1();
    CodeEdit->clear();
    if (code.isEmpty())
        return;
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    if (!journal) {
        showMessage(QStringLiteral("Einlass"), JournalFailed, MsgIcon::Information);
        return;
    }
    // Recorded (admission and door log) before anything is shown.
    const DoorAnswer answer = journal->check(code, chosenEvent(), true, true);
    // When recording fails, the previous answer is cleared so it cannot be read as this scan's
    // result; a beep and a message with the journal's error ask for a new scan.
    if (answer.notRecorded) {
        QApplication::beep();
        AnswerLabel->clear();
        DetailLabel->clear();
        showMessage(QStringLiteral("Einlass"),
                    QStringLiteral("Der Einlass konnte nicht gespeichert werden. Bitte die Karte erneut scannen."),
                    MsgIcon::Information, MsgOk, journal->lastError());
        return;
    }
    const DoorView view = describeDoorAnswer(answer);
    AnswerLabel->setText(view.headline);
    QPalette p = AnswerLabel->palette();
    // One background colour for admissions and another for everything else, always with white
    // text; it shows only because auto-fill was switched on in the constructor.
    p.setColor(QPalette::Window, view.admitted ? QColor(0x1B, 0x8A, 0x2E) : QColor(0xC6, 0x1C, 0x1C));
    p.setColor(QPalette::WindowText, Qt::white);
    AnswerLabel->setPalette(p);
    DetailLabel->setText(view.detail);
    // Only refusals beep.
    if (!view.admitted)
        QApplication::beep();

    // The newest door-log entry is taken as this scan's line. Only a row for DoorStatus::Valid
    // gets AdmittedRole true, so only those rows can be taken back.
    const std::vector<DoorLogEntry> last = journal->doorLog(1);
    if (!last.empty()) {
        auto *item = new QListWidgetItem(doorLogLine(last.front()));
        item->setData(RunRole, qlonglong(answer.run));
        item->setData(NumberRole, answer.number);
        item->setData(AdmittedRole, answer.status == DoorStatus::Valid);
        ScanList->insertItem(0, item);
        // The oldest rows are trimmed after each insert, which also trims rows added by
        // takeBackSelected.
        while (ScanList->count() > ShownScans)
            delete ScanList->takeItem(ScanList->count() - 1);
    }
    showCounts();
}

void DoorPage::takeBackSelected()
{
    QListWidgetItem *item = ScanList->currentItem();
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    // Rows with a false or missing admission flag are ignored: refusals, rows already taken back,
    // and the take-back rows themselves, which carry no data.
    if (!item || !journal || !item->data(AdmittedRole).toBool())
        return;
    // false from the journal means this admission was already taken back.
    if (!journal->takeBack(item->data(RunRole).toLongLong(), item->data(NumberRole).toInt())) {
        showMessage(QStringLiteral("Einlass"), QStringLiteral("Dieser Einlass ist schon zurückgenommen."),
                    MsgIcon::Information);
        return;
    }
    // Cleared so the same row cannot be taken back twice from the list.
    item->setData(AdmittedRole, false);
    const std::vector<DoorLogEntry> last = journal->doorLog(1);
    if (!last.empty())
        ScanList->insertItem(0, doorLogLine(last.front()));
    showCounts();
    CodeEdit->setFocus();
}

void DoorPage::saveCsv(const QString &caption, const QString &name, const QByteArray &bytes)
{
    // The filter uses the same "caption|mask" form as the picture dialog. An empty result means
    // the user cancelled.
    const QString file = askSaveFileName(caption, QStringLiteral("CSV-Datei (*.csv)|*.csv"), QString(),
                                         QStringLiteral("csv"), name);
    if (file.isEmpty())
        return;
    // On failure the file's reason is shown as detail.
    const FileWriteResult written = writeFileAtomicallyReporting(file, bytes);
    if (!written.ok())
        showMessage(caption, QStringLiteral("Die Datei konnte nicht gespeichert werden."), MsgIcon::Information,
                    MsgOk, fileFailureDetail(file, written.reason));
}

void DoorPage::exportTickets()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    if (!journal) {
        showMessage(QStringLiteral("Karten exportieren"), JournalFailed, MsgIcon::Information);
        return;
    }
    saveCsv(QStringLiteral("Karten exportieren"), QStringLiteral("karten.csv"),
            printedTicketsCsv(journal->printedTickets(chosenEvent())));
}

void DoorPage::exportDoorLog()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    if (!journal) {
        showMessage(QStringLiteral("Einlassprotokoll exportieren"), JournalFailed, MsgIcon::Information);
        return;
    }
    saveCsv(QStringLiteral("Einlassprotokoll exportieren"), QStringLiteral("einlass.csv"),
            doorLogCsv(journal->doorLog()));
}
