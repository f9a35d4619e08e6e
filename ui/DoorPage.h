#pragma once
// The page "Einlass" for the door: a scanner (or the keyboard) types a ticket
// code and Enter; the page answers at once, large and coloured, and keeps the
// counters and the last scans. The check itself lives in journal/.
#include "journal/journal.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the page needs of the program: the journal of the data folder (null
// when it cannot be opened) and the events to choose from.
struct DoorPageSources {
    std::function<Journal *()> journal;
    std::function<std::vector<EventFieldValues>()> events;
    std::function<int()> currentEvent;
};

class DoorPage : public QWidget {
    Q_OBJECT
public:
    explicit DoorPage(DoorPageSources sources, QWidget *parent = nullptr);

    // Checks the code in the entry field and admits a valid ticket.
    void checkEnteredCode();
    // Takes back the admission selected in the list of last scans.
    void takeBackSelected();
    void exportTickets();
    void exportDoorLog();
    // Reloads the event chooser and the counters.
    void refresh();

    QComboBox *EventCombo;
    QLineEdit *CodeEdit;
    QLabel *AnswerLabel, *DetailLabel, *CountsLabel;
    QListWidget *ScanList;
    QPushButton *TakeBackBtn, *ExportTicketsBtn, *ExportLogBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    EventFieldValues chosenEvent() const;
    void showCounts();
    void saveCsv(const QString &caption, const QString &name, const QByteArray &bytes);

    DoorPageSources sources_;
    std::vector<EventFieldValues> events_;
};
