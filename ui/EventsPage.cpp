/*
 * Shows an EventSession in a tab widget. The edit page has the event chooser, the field grid and
 * buttons, and three further pages have tabs that appear only while reached through those buttons.
 * User actions go from widget signals to handlers that commit any open grid or file-name edit,
 * hand the choice to session_ and then call showSession to copy the session back into every
 * widget. showSession raises syncing_ and blocks signals so that writing the widgets does not
 * re-enter the handlers. Edits to stored data call autosave_.changed(), and saving stops autosave_
 * first.
 */
#include "ui/EventsPage.h"

#include "core/pictureloading.h"
#include "core/programfolder.h"
#include "core/prompts.h"
#include "events/logopreview.h"
#include "render/placeholders.h"
#include "render/raster.h"
#include "ui/NewAdrFUnit.h"
#include "ui/modal.h"
#include "ui/themeicons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int GridRows = 13;         // the heading row and one row per field
// Also reapplied to column 0 on every viewport resize by EventsPage::eventFilter.
constexpr int CaptionColumnWidth = 200;
constexpr int GridRowHeight = 24;

// A two-column grid whose heading row and caption column are fixed.
class EventGrid : public QTableWidget {
public:
    // Creates every item up front, so item(row, 1) exists for each field row; setValue and the
    // page's cellChanged handlers rely on this. Heading and caption cells carry only
    // ItemIsEnabled, so they can be neither selected nor edited.
    explicit EventGrid(const QString &name) : QTableWidget(GridRows, 2)
    {
        setObjectName(name);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(GridRowHeight);
        verticalHeader()->setDefaultSectionSize(GridRowHeight);
        setColumnWidth(0, CaptionColumnWidth);
        // Typing any key on a value cell starts editing, as does a double click or a click on the
        // selected cell.
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        const QBrush fixedBrush = palette().button();
        auto fixed = [&](int row, int column, const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(fixedBrush);
            setItem(row, column, item);
        };
        fixed(0, 0, QStringLiteral("Feld"));
        fixed(0, 1, QStringLiteral("Inhalt"));
        for (int row = 1; row < GridRows; ++row) {
            fixed(row, 0, eventFieldName(row));
            setItem(row, 1, new QTableWidgetItem);
        }
        // Starts on the first value cell.
        setCurrentCell(1, 1);
    }

    // Hands the text of an open cell editor to the grid and closes the editor.
    void commitEdit()
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        // The view keeps the open editor with the cell being edited.
        QWidget *editor = indexWidget(currentIndex());
        if (!editor)
            return;
        // Writing the data into the item emits cellChanged, so the page's handler stores the text
        // before the editor closes.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    void setValue(int row, const QString &text)
    {
        // Writes only when the text differs, leaving equal cells untouched.
        if (item(row, 1)->text() != text)
            item(row, 1)->setText(text);
    }
};

// Valid only for grids created as EventGrid, which StringGrid1 and StringGrid2 are.
EventGrid *asGrid(QTableWidget *grid)
{
    return static_cast<EventGrid *>(grid);
}

// The logo preview area; the page draws into it.
class LogoPreview : public QWidget {
public:
    // Drawing is left to the page's PaintBox3Paint, which receives the widget's current size.
    explicit LogoPreview(EventsPage *page) : page_(page)
    {
        setObjectName(QStringLiteral("PaintBox3"));
        // The workspace colour of the window system.
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
        setPalette(p);
        setAutoFillBackground(true);
        setMinimumSize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        page_->PaintBox3Paint(painter, size());
    }

private:
    EventsPage *page_;
};

// An empty hint sets neither a tooltip nor a status tip.
QPushButton *button(const QString &caption, const QString &name, const QString &hint = {})
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    if (!hint.isEmpty()) {
        b->setToolTip(hint);
        b->setStatusTip(hint);
    }
    return b;
}

// Clearing resets the combo's current index, so callers block its signals first, as showSession
// does.
void setItems(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
}
}

// Builds all four pages, shows only the Bearbeiten tab, then fills the widgets from session_ with
// showSession.
EventsPage::EventsPage(QWidget *parent)
    : QWidget(parent), newAdrForm_(new TNewAdrForm(this))
{
    setObjectName(QStringLiteral("EventsPage"));
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->addTab(AuswahlPage = buildAuswahlPage(), QStringLiteral("Auswahl"));
    PageControl2->addTab(BearbeitenPage = buildBearbeitenPage(), QStringLiteral("Bearbeiten"));
    PageControl2->addTab(LogoPage = buildLogoPage(), QStringLiteral("Logo"));
    PageControl2->addTab(BeschriftungPage = buildBeschriftungPage(), QStringLiteral("Beschriftung"));
    PageControl2->setCurrentWidget(BearbeitenPage);
    for (QWidget *hidden : {AuswahlPage, LogoPage, BeschriftungPage})
        PageControl2->setTabVisible(PageControl2->indexOf(hidden), false);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        // A page reached through its button hides its tab again once left.
        for (QWidget *hidden : {AuswahlPage, LogoPage, BeschriftungPage}) {
            if (PageControl2->currentWidget() != hidden)
                PageControl2->setTabVisible(PageControl2->indexOf(hidden), false);
        }
        // Reaching the logo page loads a pending logo; on other pages refreshLogoPreview returns
        // at once.
        refreshLogoPreview();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl2);
    showSession();
}

EventsPage::~EventsPage() = default;

QWidget *EventsPage::buildAuswahlPage()
{
    auto *page = new QWidget;
    AdrList = new QListWidget;
    AdrList->setAccessibleName(QStringLiteral("Veranstaltungsliste"));
    AdrList->setObjectName(QStringLiteral("AdrList"));
    StdAdrCheck = new QCheckBox(QStringLiteral("Standartadresse"));
    StdAdrCheck->setObjectName(QStringLiteral("StdAdrCheck"));
    // syncing_ keeps the selection changes made by showSession from counting as a user choice.
    connect(AdrList, &QListWidget::currentRowChanged, this, [this] {
        if (!syncing_)
            AdrListClick();
    });
    connect(AdrList, &QListWidget::itemDoubleClicked, this, [this] { AdrListDblClick(); });
    connect(StdAdrCheck, &QCheckBox::toggled, this, [this] {
        if (!syncing_)
            StdAdrCheckClick();
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(AdrList, 1);
    layout->addWidget(StdAdrCheck);
    return page;
}

QWidget *EventsPage::buildBearbeitenPage()
{
    auto *page = new QWidget;
    AdrCombo1 = new QComboBox;
    AdrCombo1->setAccessibleName(QStringLiteral("Veranstaltung"));
    AdrCombo1->setObjectName(QStringLiteral("AdrCombo1"));
    AdrCombo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    NewAdrBtn = button(QStringLiteral("&Neue Veranstaltung"), QStringLiteral("NewAdrBtn"),
                       QStringLiteral("Fügt der Datenbank eine Adresse hinzu"));
    DelAdrBtn = button(QStringLiteral("Veranstaltung löschen"), QStringLiteral("DelAdrBtn"),
                       QStringLiteral("Löscht eine Adresse aus der Datenbank"));
    // The inner pages without a tab are reached through these buttons.
    ShowListBtn = button(QStringLiteral("Liste..."), QStringLiteral("ShowListBtn"),
                         QStringLiteral("Zeigt die Liste aller Veranstaltungen und die Standardveranstaltung"));
    ShowLogoBtn = button(QStringLiteral("Logo..."), QStringLiteral("ShowLogoBtn"),
                         QStringLiteral("Zeigt das Logo der Veranstaltung"));
    ShowLabelsBtn = button(QStringLiteral("Beschriftungen..."), QStringLiteral("ShowLabelsBtn"),
                           QStringLiteral("Zeigt die Beschriftungen der Felder"));
    ShowTemplatesBtn = button(QStringLiteral("Vorlagen Assistent..."), QStringLiteral("ShowTemplatesBtn"),
                              QStringLiteral("Schlägt zufällige Layouts aus den gewählten Feldern vor"));
    NewAdrBtn->setIcon(themeIcon("list-add"));
    DelAdrBtn->setIcon(themeIcon("edit-delete"));
    ShowListBtn->setIcon(themeIcon("x-office-address-book"));
    ShowLogoBtn->setIcon(themeIcon("image-x-generic"));
    ShowLabelsBtn->setIcon(themeIcon("insert-text"));
    ShowTemplatesBtn->setIcon(themeIcon("applications-graphics"));
    StringGrid1 = new EventGrid(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Felder der Veranstaltung"));
    StringGrid1->viewport()->installEventFilter(this);

    connect(AdrCombo1, &QComboBox::currentIndexChanged, this, [this] {
        if (!syncing_)
            AdrCombo1Change();
    });
    connect(NewAdrBtn, &QPushButton::clicked, this, [this] { NewAdrBtnClick(); });
    connect(DelAdrBtn, &QPushButton::clicked, this, [this] { DelAdrBtnClick(); });
    connect(ShowListBtn, &QPushButton::clicked, this, [this] { revealPage(AuswahlPage); });
    connect(ShowLogoBtn, &QPushButton::clicked, this, [this] { revealPage(LogoPage); });
    connect(ShowLabelsBtn, &QPushButton::clicked, this, [this] { revealPage(BeschriftungPage); });
    // The templates button and a double click on the list raise the same templateWizardRequested
    // signal.
    connect(ShowTemplatesBtn, &QPushButton::clicked, this, [this] { AdrListDblClick(); });
    // Only column 1 of rows 1..EventFieldCount is stored, and row r goes to Grid[r-1]; editing row
    // 3, for example, writes Grid[2]. Writes made by showSession are skipped.
    connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!syncing_ && column == 1 && row >= 1 && row <= EventFieldCount) {
            session_.Grid[size_t(row - 1)] = StringGrid1->item(row, 1)->text();
            autosave_.changed();
        }
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(NewAdrBtn);
    buttons->addWidget(DelAdrBtn);
    buttons->addStretch(1);
    buttons->addWidget(ShowListBtn);
    buttons->addWidget(ShowLogoBtn);
    buttons->addWidget(ShowLabelsBtn);
    buttons->addWidget(ShowTemplatesBtn);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(AdrCombo1);
    layout->addLayout(buttons);
    layout->addWidget(StringGrid1, 1);
    return page;
}

QWidget *EventsPage::buildLogoPage()
{
    auto *page = new QWidget;
    AdrCombo2 = new QComboBox;
    AdrCombo2->setAccessibleName(QStringLiteral("Veranstaltung"));
    AdrCombo2->setObjectName(QStringLiteral("AdrCombo2"));
    AdrCombo2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FilenameEdit1 = new QLineEdit;
    FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
    auto *browse = new QToolButton;
    browse->setObjectName(QStringLiteral("FilenameEdit1Browse"));
    browse->setText(QStringLiteral("..."));
    browse->setIcon(themeIcon("document-open"));
    browse->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PaintBox3 = new LogoPreview(this);

    connect(AdrCombo2, &QComboBox::currentIndexChanged, this, [this] {
        if (!syncing_)
            AdrCombo2Change();
    });
    // The test compares the new text's length with session_.LogoFile's. A 5-character text against
    // a 4-character LogoFile gives 1 and counts as a keystroke, while a 9-character text against 4
    // gives 5 and is tidied. Deletions give 0 or less, so they count as keystrokes.
    connect(FilenameEdit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (syncing_)
            return;
        // Keystrokes are taken as they stand; a whole name (set by the program,
        // pasted or dropped: more than one character at once) is tidied at once.
        if (FilenameEdit1->isModified() && text.size() - session_.LogoFile.size() <= 1)
            logoNameTyped();
        else
            FilenameEdit1Change();
    });
    // Enter or focus loss tidies a typed name. FilenameEdit1Change clears the modified flag, so a
    // repeated editingFinished does nothing.
    connect(FilenameEdit1, &QLineEdit::editingFinished, this, [this] {
        if (FilenameEdit1->isModified())
            FilenameEdit1Change();
    });
    connect(browse, &QToolButton::clicked, this, [this] { chooseLogoFile(); });

    auto *fileRow = new QHBoxLayout;
    auto *fileLabel = new QLabel(QStringLiteral("Dateiname:"));
    fileLabel->setBuddy(FilenameEdit1);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(FilenameEdit1, 1);
    fileRow->addWidget(browse);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(AdrCombo2);
    layout->addLayout(fileRow);
    layout->addWidget(PaintBox3, 1);
    return page;
}

QWidget *EventsPage::buildBeschriftungPage()
{
    auto *page = new QWidget;
    StringGrid2 = new EventGrid(QStringLiteral("StringGrid2"));
    StringGrid2->setAccessibleName(QStringLiteral("Beschriftungen der Felder"));
    StringGrid2->viewport()->installEventFilter(this);
    // Same rule as StringGrid1's handler, but the text goes to the field labels: row r to
    // FieldLabels[r-1].
    connect(StringGrid2, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!syncing_ && column == 1 && row >= 1 && row <= EventFieldCount) {
            session_.db.FieldLabels[size_t(row - 1)] = StringGrid2->item(row, 1)->text();
            autosave_.changed();
        }
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(StringGrid2);
    return page;
}

// Installed on both grids' viewports, and the viewport's new width drives column 1. Example: a
// width of 500 gives column 1 300 pixels, and any width below 200 gives 0. The event is still
// passed on.
bool EventsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Column 0 keeps 200 pixels; column 1 fills the rest of the client width.
    if (event->type() == QEvent::Resize) {
        for (QTableWidget *grid : {StringGrid1, StringGrid2}) {
            if (watched == grid->viewport()) {
                grid->setColumnWidth(0, CaptionColumnWidth);
                grid->setColumnWidth(1, std::max(0, static_cast<QResizeEvent *>(event)->size().width() - CaptionColumnWidth));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lets the session set itself up, then shows its state.
void EventsPage::formCreate()
{
    session_.formCreate();
    showSession();
}

// Open edits reach session_ before it changes the current event.
void EventsPage::ChangeAktName()
{
    commitGridEdits();
    session_.ChangeAktName();
    showSession();
}

// Open edits are committed and the autosave stopped before the session writes, so the saved data
// includes them.
bool EventsPage::saveAllNames()
{
    commitGridEdits();
    autosave_.stop();
    return session_.SaveAllNames();
}

// Same order as saveAllNames; only whether the write succeeded is returned.
bool EventsPage::saveAllNamesQuietly()
{
    commitGridEdits();
    autosave_.stop();
    return session_.writeAllNamesQuietly().ok();
}

void EventsPage::FreeAllNames()
{
    session_.FreeAllNames();
}

// Field i counts from 1 and fills index i-1 of both values and labels.
void EventsPage::fillPlaceholderInputs(PlaceholderInputs &inputs) const
{
    inputs.eventCurrent = session_.substitutionActive();
    for (int i = 1; i <= EventFieldCount; ++i) {
        inputs.values[size_t(i - 1)] = session_.gridValue(i);
        inputs.labels[size_t(i - 1)] = session_.fieldLabel(i);
    }
}

// Returns the text as shown, which while typing may not yet be tidied.
QString EventsPage::logoFileName() const
{
    return FilenameEdit1->text();
}

// Each chooser tells the session which chooser it was and its index; showSession then sets all
// three from the session.
void EventsPage::AdrListClick()
{
    commitGridEdits();
    session_.chooserPicked(EventSession::Chooser::AdrList, AdrList->currentRow());
    showSession();
}

void EventsPage::AdrCombo1Change()
{
    commitGridEdits();
    session_.chooserPicked(EventSession::Chooser::AdrCombo1, AdrCombo1->currentIndex());
    showSession();
}

void EventsPage::AdrCombo2Change()
{
    commitGridEdits();
    session_.chooserPicked(EventSession::Chooser::AdrCombo2, AdrCombo2->currentIndex());
    showSession();
}

// The dialog is cleared before each run; a cancelled dialog adds nothing and marks nothing
// changed.
void EventsPage::NewAdrBtnClick()
{
    commitGridEdits();
    newAdrForm_->CheckBox1->setChecked(false);
    newAdrForm_->Edit2->clear();
    newAdrForm_->Edit1->clear();
    if (runModal(*newAdrForm_) != QDialog::Accepted)
        return;
    session_.addEvent(newAdrForm_->Edit1->text(), newAdrForm_->Edit2->text(), newAdrForm_->CheckBox1->isChecked());
    showSession();
    autosave_.changed();
}

void EventsPage::DelAdrBtnClick()
{
    commitGridEdits();
    // Refreshes and marks a change only when the session reports that it deleted an event.
    if (session_.DelAdrBtnClick()) {
        showSession();
        autosave_.changed();
    }
}

// No showSession: the check box already shows the new state.
void EventsPage::StdAdrCheckClick()
{
    session_.StdAdrCheckClick(StdAdrCheck->isChecked());
    autosave_.changed();
}

void EventsPage::AdrListDblClick()
{
    emit templateWizardRequested();
}

void EventsPage::FilenameEdit1Change()
{
    const QString typed = FilenameEdit1->text();
    const QString tidy = session_.FilenameEdit1Change(typed);
    autosave_.changed();
    // Clearing the modified flag ends the typed state, so editingFinished and commitGridEdits do
    // not tidy the same name again.
    FilenameEdit1->setModified(false);
    if (tidy != typed)
        FilenameEdit1->setText(tidy);   // runs this handler again, which changes nothing
    refreshLogoPreview();
}

void EventsPage::logoNameTyped()
{
    session_.logoNameTyped(FilenameEdit1->text());
    autosave_.changed();
    refreshLogoPreview();
}

void EventsPage::chooseLogoFile()
{
    // An empty result means nothing was chosen. setText leaves the text unmodified, so textChanged
    // sends the chosen name straight to FilenameEdit1Change.
    const QString chosen = askOpenFileName(QString(), GetDIBOpenFilter(), ProgramFolder());
    if (!chosen.isEmpty())
        FilenameEdit1->setText(chosen);
}

// Shows the tab and then selects it; the currentChanged handler hides it again once another page
// becomes current.
void EventsPage::revealPage(QWidget *page)
{
    commitGridEdits();
    PageControl2->setTabVisible(PageControl2->indexOf(page), true);
    PageControl2->setCurrentWidget(page);
}

void EventsPage::refreshLogoPreview()
{
    // A pending reload waits until the logo page is current.
    if (PageControl2->currentWidget() != LogoPage)
        return;
    if (session_.LogoReloadPending) {
        // The flag is cleared before loading, and an empty LogoFile leaves logo_ empty, so nothing
        // is drawn.
        session_.LogoReloadPending = false;
        logo_.reset();
        if (!session_.LogoFile.isEmpty())
            OpenDib(logo_.fill(), locatePictureFile(session_.LogoFile));
    }
    PaintBox3->update();
}

void EventsPage::PaintBox3Paint(QPainter &painter, const QSize &area)
{
    if (logo_.isEmpty())
        return;
    // logoPreviewRect places the whole image within the area, and an empty result draws nothing.
    const QRect place = logoPreviewRect(DibWidth(logo_), DibHeight(logo_), area.width(), area.height());
    if (place.isEmpty())
        return;
    QPainterCanvasTarget target(painter);
    DrawDIB(target, place.x(), place.y(), place.width(), place.height(), logo_, 0, 0, DibWidth(logo_),
            DibHeight(logo_), true, SRCCOPY, true);
}

// Called before every action that reads or replaces session_, so half-finished edits are not lost.
void EventsPage::commitGridEdits()
{
    if (FilenameEdit1->isModified())
        FilenameEdit1Change();   // a name still being typed ends here
    asGrid(StringGrid1)->commitEdit();
    asGrid(StringGrid2)->commitEdit();
}

// A list or combo is rebuilt only when its items differ from the session's, so an unchanged one
// keeps its state; callers block its signals.
void EventsPage::showChooserItems()
{
    QStringList listItems;
    for (int i = 0; i < AdrList->count(); ++i)
        listItems << AdrList->item(i)->text();
    if (listItems != session_.AdrListItems) {
        AdrList->clear();
        AdrList->addItems(session_.AdrListItems);
    }
    QStringList combo1, combo2;
    for (int i = 0; i < AdrCombo1->count(); ++i)
        combo1 << AdrCombo1->itemText(i);
    for (int i = 0; i < AdrCombo2->count(); ++i)
        combo2 << AdrCombo2->itemText(i);
    if (combo1 != session_.AdrCombo1Items)
        setItems(AdrCombo1, session_.AdrCombo1Items);
    if (combo2 != session_.AdrCombo2Items)
        setItems(AdrCombo2, session_.AdrCombo2Items);
}

void EventsPage::showLabels()
{
    for (int row = 1; row <= EventFieldCount; ++row)
        asGrid(StringGrid2)->setValue(row, session_.fieldLabel(row));
}

// Every widget is written with its signals blocked and syncing_ raised, so no handler writes back
// into session_.
void EventsPage::showSession()
{
    syncing_ = true;
    const QSignalBlocker blockList(AdrList), blockCombo1(AdrCombo1), blockCombo2(AdrCombo2),
        blockCheck(StdAdrCheck), blockGrid1(StringGrid1), blockGrid2(StringGrid2), blockFile(FilenameEdit1);
    showChooserItems();
    AdrList->setCurrentRow(session_.AdrListIndex);
    // A negative index also clears the selection, so no row looks chosen.
    if (session_.AdrListIndex < 0)
        AdrList->clearSelection();
    AdrCombo1->setCurrentIndex(session_.AdrCombo1Index);
    AdrCombo2->setCurrentIndex(session_.AdrCombo2Index);
    StdAdrCheck->setChecked(session_.StdAdrChecked);
    for (int row = 1; row <= EventFieldCount; ++row)
        asGrid(StringGrid1)->setValue(row, session_.gridValue(row));
    showLabels();
    // Only a different name is written, so an equal one keeps its cursor position.
    if (FilenameEdit1->text() != session_.LogoFile)
        FilenameEdit1->setText(session_.LogoFile);
    syncing_ = false;
    // Runs after syncing_ is cleared; refreshLogoPreview does nothing unless the logo page is
    // current.
    if (session_.LogoReloadPending)
        refreshLogoPreview();
}
