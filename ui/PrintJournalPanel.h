#pragma once
// The print page's link to the print journal: the line "Zuletzt gedruckt" with
// its button, the question before numbers are printed twice, and recording a
// run around the print job.
#include "journal/journal.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
struct CardRenderInputs;
struct PrintOutcome;

struct PrintJournalSources {
    std::function<Journal *()> journal;                   // null when it cannot be opened
    std::function<EventFieldValues()> currentEvent;       // as the edit grid shows it
};

class PrintJournalPanel : public QWidget {
    Q_OBJECT
public:
    PrintJournalPanel(PrintJournalSources sources, QSpinBox *firstNumberField, QWidget *parent = nullptr);

    // Shows what was printed last for the current event.
    void refresh();
    // Sets the first number to the one after everything printed for the event.
    void NextNumberBtnClick();
    // Asks before numbers already printed for the event are printed again;
    // false when the user says No.
    bool confirmNumbers(int32_t first, int32_t count);
    // Records a new run and makes inputs draw its codes. When the journal
    // cannot take it, asks whether to print unrecorded; false for No.
    bool beginRun(RunStart start, CardRenderInputs &inputs);
    // Records what reached the printer.
    void finishRun(const PrintOutcome &outcome);

    QLabel *LastPrintedLabel;
    QPushButton *NextNumberBtn;

private:
    PrintJournalSources sources_;
    QSpinBox *firstNumber_;
    std::optional<int64_t> run_;
};
