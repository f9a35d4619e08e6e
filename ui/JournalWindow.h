#pragma once
// The window "Druckprotokoll": the recorded runs, newest first; voiding
// numbers ("sperren", with a reason) and reprinting one ticket of a run.
#include "journal/journal.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

struct JournalWindowSources {
    std::function<Journal *()> journal;
    // Prints one ticket of a run again, same number and same code; true when printed.
    std::function<bool(const RunRecord &run, int32_t number)> reprint;
};

class JournalWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalWindow(JournalWindowSources sources, QWidget *parent = nullptr);

    // Reloads the list of runs.
    void refresh();
    // Voids the numbers of NumbersEdit ("105" or "105-110") in the selected run.
    void VoidBtnClick();
    // Reprints the number of NumbersEdit of the selected run.
    void ReprintBtnClick();

    QTreeWidget *RunList;
    QLineEdit *NumbersEdit, *ReasonEdit;
    QPushButton *VoidBtn, *ReprintBtn, *CloseBtn;

private:
    std::optional<RunRecord> selectedRun() const;
    // The numbers typed, within the printed numbers of the run; empty when malformed.
    std::optional<std::pair<int32_t, int32_t>> typedRange(const RunRecord &run) const;

    JournalWindowSources sources_;
    std::vector<RunRecord> runs_;
};
