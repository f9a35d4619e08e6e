/*
 * Builds the settings page: the label text shown before the ticket number, the seat list memo with
 * its generator and file buttons, and the two switches for the default layout. Other code reads
 * these values through the getters. A change to the label text, to the seat-list switch or to the
 * memo emits placeholderInputsChanged. A memo change also marks the cached line split as stale, so
 * seatLines splits the memo again only on its next read. memoLines and setMemoLines are a matched
 * pair: ["a", ""] is written as "a\n\n" and read back as ["a", ""].
 */
#include "ui/SettingsPage.h"

#include "core/programfolder.h"
#include "core/prompts.h"
#include "imaging/fileerrors.h"
#include "printing/seatlist.h"
#include "render/placeholders.h"
#include "ui/themeicons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>
#include <climits>

namespace {
// The load and save dialogs share this filter and default suffix, so both offer the same kind of
// file.
const QString SeatListFilter = QStringLiteral("Textdateien (*.txt)|*.txt");
const QString SeatListSuffix = QStringLiteral("txt");

// Every check box made here starts ticked, so all four switches of the page begin switched on.
QCheckBox *checkBox(const QString &caption, const QString &name)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

// The range is set before the value because setValue clamps to the current range; in the other
// order an initial value above the default maximum of 99 would be cut.
QSpinBox *spinEdit(const QString &name, int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QPushButton *button(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}
}

// Splits on '\n' after mapping both separator characters. A trailing empty entry is dropped:
// "a\nb\n" gives ["a","b"], and "" gives [""], which becomes [].
QStringList memoLines(const QPlainTextEdit *memo)
{
    // The raw text: toPlainText() would turn no-break spaces into plain blanks.
    QString text = memo->document()->toRawText();
    // toRawText keeps paragraph breaks as U+2029 and soft breaks as U+2028, so both must become
    // '\n' before the split.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // split always returns at least one element, so last() has something to read even for empty
    // text.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void setMemoLines(QPlainTextEdit *memo, const QStringList &lines)
{
    // ["a","b"] joins to "a\nb", which memoLines reads back unchanged.
    QString text = lines.join(QLatin1Char('\n'));
    // A last empty line needs its own line break, or memoLines would not count it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += QLatin1Char('\n');
    // The whole text is replaced in one call, so textChanged fires once: the cache is invalidated
    // and placeholderInputsChanged is emitted once.
    memo->setPlainText(text);
}

SettingsPage::SettingsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsPage"));
    BezEd = new QLineEdit(QStringLiteral("Kartennummer"));
    BezEd->setObjectName(QStringLiteral("BezEd"));
    KarteRechtsCheck = checkBox(QStringLiteral("Kartennummer im Vorgabelayout rechts nochmal drucken"),
                                QStringLiteral("KarteRechtsCheck"));
    SitzplatzCheck = checkBox(QStringLiteral("Inhalt für Feld \"Sitzplatz\" aus dieser Liste laden:"),
                              QStringLiteral("SitzplatzCheck"));
    SitzplatzMemo = new QPlainTextEdit;
    SitzplatzMemo->setAccessibleName(QStringLiteral("Sitzplatzliste"));
    SitzplatzMemo->setObjectName(QStringLiteral("SitzplatzMemo"));
    SitzplatzMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    SitzplatzMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SitzplatzMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UseSitzCheck = checkBox(QStringLiteral("Sitzplatzfeld statt Kartennummern Feld in der Vorlage lagen"),
                            QStringLiteral("UseSitzCheck"));
    BitBtnXP1 = button(QStringLiteral("Sitzplatzliste laden..."), QStringLiteral("BitBtnXP1"));
    BitBtnXP2 = button(QStringLiteral("Sitzplatzliste speichern..."), QStringLiteral("BitBtnXP2"));
    BitBtnXP1->setIcon(themeIcon("document-open"));
    BitBtnXP2->setIcon(themeIcon("document-save-as"));
    // The spin boxes start from the field values of a default-constructed generator.
    const SeatListGenerator initial;
    PlatzProReiheEd = spinEdit(QStringLiteral("PlatzProReiheEd"), 1, MaxSeatsPerRow, initial.SeatsPerRow);
    ReihenEd = spinEdit(QStringLiteral("ReihenEd"), 1, MaxSeatListRows, initial.Rows);
    // The first row may be any int, negative included.
    FirstRowEd = spinEdit(QStringLiteral("FirstRowEd"), INT_MIN, INT_MAX, initial.FirstRow);
    FirstSeatTicketEd = spinEdit(QStringLiteral("FirstSeatTicketEd"), 1, MaxFirstSeatTicket, initial.FirstTicket);
    FirstSeatTicketEd->setToolTip(QStringLiteral("Die Zeilen davor bleiben leer: Zeile k ist der Sitzplatz der Kartennummer k"));
    ReihenBuchCheck = checkBox(QStringLiteral("Reihen mit Buchstaben statt Nummern"), QStringLiteral("ReihenBuchCheck"));
    CreateRowsBtn = button(QStringLiteral("Reihen und Plätze erzeugen und in der Liste ablegen...."),
                           QStringLiteral("CreateRowsBtn"));

    CreateRowsBtn->setIcon(themeIcon("list-add"));

    // This connection comes before the forwarding one below. Qt calls direct slots in connection
    // order, so receivers of placeholderInputsChanged that call seatLines already see the new
    // text.
    connect(SitzplatzMemo, &QPlainTextEdit::textChanged, this, [this] { linesValid_ = false; });
    connect(SitzplatzMemo, &QPlainTextEdit::textChanged, this, &SettingsPage::placeholderInputsChanged);
    connect(BezEd, &QLineEdit::textChanged, this, &SettingsPage::placeholderInputsChanged);
    connect(SitzplatzCheck, &QCheckBox::toggled, this, &SettingsPage::placeholderInputsChanged);
    // The handlers are also called directly, for example CreateRowsBtnClick from generateIfEmpty,
    // so the lambdas discard the clicked flag.
    connect(CreateRowsBtn, &QPushButton::clicked, this, [this] { CreateRowsBtnClick(); });
    connect(BitBtnXP1, &QPushButton::clicked, this, [this] { BitBtnXP1Click(); });
    connect(BitBtnXP2, &QPushButton::clicked, this, [this] { BitBtnXP2Click(); });

    auto *numberRow = new QHBoxLayout;
    auto *numberLabel = new QLabel(QStringLiteral("Bezeichnung vor Kartennummer:"));
    numberLabel->setBuddy(BezEd);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(BezEd, 1);

    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(BitBtnXP1);
    fileButtons->addWidget(BitBtnXP2);
    fileButtons->addStretch(1);

    auto *generator = new QGroupBox;
    auto *generatorForm = new QFormLayout(generator);
    generatorForm->addRow(QStringLiteral("Plätze pro Reihe:"), PlatzProReiheEd);
    generatorForm->addRow(QStringLiteral("Reihen:"), ReihenEd);
    generatorForm->addRow(QStringLiteral("Erste Reihe:"), FirstRowEd);
    generatorForm->addRow(QStringLiteral("Für Kartennummern ab:"), FirstSeatTicketEd);
    generatorForm->addRow(ReihenBuchCheck);
    generatorForm->addRow(CreateRowsBtn);

    auto *seats = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(SitzplatzCheck);
    listColumn->addWidget(SitzplatzMemo, 1);
    listColumn->addLayout(fileButtons);
    seats->addLayout(listColumn, 1);
    // The generator box stays at its natural height at the top, while the list column takes the
    // extra width.
    seats->addWidget(generator, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(numberRow);
    layout->addWidget(KarteRechtsCheck);
    layout->addWidget(UseSitzCheck);
    // Only the seat area takes the extra height.
    layout->addLayout(seats, 1);
}

// The check uses memoLines' counting: a memo holding only "\n" reads as [""], is not empty, and is
// left alone.
void SettingsPage::generateIfEmpty()
{
    if (seatLines().isEmpty())
        CreateRowsBtnClick();
}

// The method is const but fills the mutable cache on the first read after a change. QStringList is
// implicitly shared, so returning it copies no lines.
QStringList SettingsPage::seatLines() const
{
    if (!linesValid_) {
        cachedLines_ = memoLines(SitzplatzMemo);
        linesValid_ = true;
    }
    return cachedLines_;
}

SeatListGenerator SettingsPage::generatorSettings() const
{
    // Only these five fields are set from the widgets; any other field keeps its default.
    SeatListGenerator g;
    g.FirstRow = FirstRowEd->value();
    g.Rows = ReihenEd->value();
    g.SeatsPerRow = PlatzProReiheEd->value();
    g.RowLetters = ReihenBuchCheck->isChecked();
    g.FirstTicket = FirstSeatTicketEd->value();
    return g;
}

DefaultLayoutOptions SettingsPage::defaultLayoutOptions() const
{
    // The brace order must match the member order of DefaultLayoutOptions: the right-hand ticket
    // number first, then the seat field.
    return {KarteRechtsCheck->isChecked(), UseSitzCheck->isChecked()};
}

// Only these three fields of inputs are written; the caller's other fields stay as they were.
void SettingsPage::fillPlaceholderInputs(PlaceholderInputs &inputs) const
{
    inputs.useSeatList = SitzplatzCheck->isChecked();
    inputs.ticketLabel = BezEd->text();
    inputs.seatList = seatLines();
}

// The current memo content is discarded without a prompt.
void SettingsPage::CreateRowsBtnClick()
{
    // One replacement of the whole text: a single redraw.
    setMemoLines(SitzplatzMemo, generateSeatList(generatorSettings()));
}

void SettingsPage::BitBtnXP1Click()
{
    const QString path = askOpenFileName(QString(), SeatListFilter, ProgramFolder(), SeatListSuffix);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QStringList lines;
    // On failure the memo keeps its old text, and the error shows a detail line built from
    // seatListReadError for the same path.
    if (!loadSeatListFile(path, lines)) {
        showMessage(QString(), QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(path),
                    MsgIcon::Error, MsgOk, fileFailureDetail(path, seatListReadError(path)));
        return;
    }
    setMemoLines(SitzplatzMemo, lines);
}

void SettingsPage::BitBtnXP2Click()
{
    // An empty path means the save dialog was cancelled.
    const QString path = askSaveFileName(QString(), SeatListFilter, ProgramFolder(), SeatListSuffix);
    if (path.isEmpty())
        return;
    // Writes the cached split, so the saved lines are exactly what seatLines reports. A successful
    // save shows nothing.
    const FileWriteResult written = writeSeatListFile(path, seatLines());
    if (!written.ok())
        showMessage(QString(), QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden.").arg(path),
                    MsgIcon::Error, MsgOk, fileFailureDetail(path, written.reason));
}
