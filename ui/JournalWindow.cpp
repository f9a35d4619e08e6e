/*
 * Lists the journal's recorded runs in a tree, one row per run, and lets the user void a range of
 * printed numbers or reprint a single number of the selected run. The journal is fetched through
 * sources_.journal each time it is needed, so a missing callback or a null journal leaves the list
 * empty and makes both buttons do nothing. refresh rebuilds runs_ and the tree rows together, so a
 * row index is also an index into runs_, which selectedRun relies on. Both actions read
 * NumbersEdit through typedRange and call refresh afterwards to show the journal's new state.
 */
#include "ui/JournalWindow.h"

#include "core/prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Druckprotokoll");

// Joins the numbers with a comma and a space, for example {105, 107} gives "105, 107"; an empty
// vector gives an empty cell.
QString numbersText(const std::vector<int32_t> &numbers)
{
    QStringList parts;
    for (int32_t n : numbers)
        parts << QString::number(n);
    return parts.join(QStringLiteral(", "));
}

} // namespace

JournalWindow::JournalWindow(JournalWindowSources sources, QWidget *parent) : QDialog(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(Caption);
    RunList = new QTreeWidget;
    RunList->setObjectName(QStringLiteral("RunList"));
    RunList->setAccessibleName(QStringLiteral("Druckläufe"));
    RunList->setRootIsDecorated(false);
    RunList->setHeaderLabels({QStringLiteral("Druck"), QStringLiteral("Datum"), QStringLiteral("Veranstaltung"),
                              QStringLiteral("Nummern"), QStringLiteral("Gedruckt"), QStringLiteral("Gesperrt"),
                              QStringLiteral("Nachdrucke"), QStringLiteral("Entwurf"), QStringLiteral("Ziel")});
    NumbersEdit = new QLineEdit;
    NumbersEdit->setObjectName(QStringLiteral("NumbersEdit"));
    NumbersEdit->setPlaceholderText(QStringLiteral("z. B. 105 oder 105-110"));
    ReasonEdit = new QLineEdit;
    ReasonEdit->setObjectName(QStringLiteral("ReasonEdit"));
    VoidBtn = new QPushButton(QStringLiteral("&Sperren"));
    VoidBtn->setObjectName(QStringLiteral("VoidBtn"));
    ReprintBtn = new QPushButton(QStringLiteral("&Nachdrucken"));
    ReprintBtn->setObjectName(QStringLiteral("ReprintBtn"));
    CloseBtn = new QPushButton(QStringLiteral("Schl&ießen"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto *runsLabel = new QLabel(QStringLiteral("&Druckläufe (neueste zuerst):"));
    runsLabel->setBuddy(RunList);
    auto *form = new QFormLayout;
    auto *numbersLabel = new QLabel(QStringLiteral("N&ummern:"));
    numbersLabel->setBuddy(NumbersEdit);
    form->addRow(numbersLabel, NumbersEdit);
    auto *reasonLabel = new QLabel(QStringLiteral("&Grund:"));
    reasonLabel->setBuddy(ReasonEdit);
    form->addRow(reasonLabel, ReasonEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(VoidBtn);
    buttons->addWidget(ReprintBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(runsLabel);
    layout->addWidget(RunList, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(900, 480);

    connect(VoidBtn, &QPushButton::clicked, this, &JournalWindow::VoidBtnClick);
    connect(ReprintBtn, &QPushButton::clicked, this, &JournalWindow::ReprintBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void JournalWindow::refresh()
{
    // The row index is taken before clear() drops the current item; it is -1 when nothing was
    // selected.
    const int selected = RunList->indexOfTopLevelItem(RunList->currentItem());
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    runs_ = journal ? journal->runs() : std::vector<RunRecord>{};
    RunList->clear();
    for (const RunRecord &r : runs_) {
        // A run with asked 6 starting at 105 shows "105–110"; the sum is done in int64_t so a
        // first number near the int32 maximum cannot overflow, and asked of zero or less leaves
        // the cell empty.
        const QString asked = r.asked > 0 ? QStringLiteral("%1–%2").arg(r.first).arg(int64_t(r.first) + r.asked - 1)
                                          : QString();
        // The cells follow the order of the header labels; the event column shows entry
        // FieldBezeichnung - 1 of r.event.
        RunList->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::number(r.id), r.when.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                        r.event[size_t(FieldBezeichnung - 1)], asked, QString::number(r.printed),
                        numbersText(r.voided), numbersText(r.reprints), r.designFile, r.target}));
    }
    // Restores the earlier row, clamped to the new count: row 7 with only 5 rows left selects row
    // 4, and no earlier selection (-1) selects row 0.
    if (RunList->topLevelItemCount() > 0)
        RunList->setCurrentItem(RunList->topLevelItem(std::clamp(selected, 0, RunList->topLevelItemCount() - 1)));
}

std::optional<RunRecord> JournalWindow::selectedRun() const
{
    // The index is valid for runs_ only because refresh fills runs_ and the tree in the same
    // order.
    const int i = RunList->indexOfTopLevelItem(RunList->currentItem());
    if (i < 0 || i >= int(runs_.size()))
        return std::nullopt;
    return runs_[size_t(i)];
}

std::optional<std::pair<int32_t, int32_t>> JournalWindow::typedRange(const RunRecord &run) const
{
    // Accepts one number or two joined by a hyphen or an en dash, with spaces allowed around them;
    // " 105 – 110 " captures 105 and 110.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)\\s*(?:[-–]\\s*(\\d+)\\s*)?$"));
    const QRegularExpressionMatch m = pattern.match(NumbersEdit->text());
    if (!m.hasMatch())
        return std::nullopt;
    // ok2 starts true because a single number never calls toInt on the second capture; digit
    // strings beyond the int range make toInt fail and are rejected.
    bool ok1 = false, ok2 = true;
    const int32_t from = m.captured(1).toInt(&ok1);
    const int32_t to = m.captured(2).isEmpty() ? from : m.captured(2).toInt(&ok2);
    // A reversed range such as 110-105 is rejected, and both ends must satisfy run.hasPrinted.
    if (!ok1 || !ok2 || to < from || !run.hasPrinted(from) || !run.hasPrinted(to))
        return std::nullopt;
    return std::make_pair(from, to);
}

void JournalWindow::VoidBtnClick()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    const std::optional<RunRecord> run = selectedRun();
    if (!journal || !run)
        return;
    const auto range = typedRange(*run);
    if (!range) {
        showMessage(Caption, QStringLiteral("Bitte geben Sie gedruckte Nummern dieses Drucks an."), MsgIcon::Information);
        return;
    }
    // The counter is int64_t so ++n cannot overflow when the range ends at the int32 maximum. Each
    // number is voided separately with the same reason; the loop stops at the first failure and
    // shows the journal's lastError, while numbers voided before it stay voided.
    for (int64_t n = range->first; n <= range->second; ++n)
        if (!journal->voidTicket(run->id, int32_t(n), ReasonEdit->text())) {
            showMessage(Caption, QStringLiteral("Die Nummer %1 konnte nicht gesperrt werden.").arg(n),
                        MsgIcon::Information, MsgOk, journal->lastError());
            break;
        }
    refresh();
}

void JournalWindow::ReprintBtnClick()
{
    Journal *journal = sources_.journal ? sources_.journal() : nullptr;
    const std::optional<RunRecord> run = selectedRun();
    if (!journal || !run || !sources_.reprint)
        return;
    const auto range = typedRange(*run);
    // A reprint takes exactly one number; "105-105" passes because both ends are equal.
    if (!range || range->first != range->second) {
        showMessage(Caption, QStringLiteral("Bitte geben Sie eine gedruckte Nummer dieses Drucks an."),
                    MsgIcon::Information);
        return;
    }
    // The reprint result is not checked; the list is reloaded either way.
    sources_.reprint(*run, range->first);
    refresh();
}
