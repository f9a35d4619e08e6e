/*
 * The main window builds its pages and menus, connects their signals to its own commands, and
 * holds the document that every page shares. Start-up is split in two. The first window activation
 * arms Timer2, and Timer2Timer then offers recovery, opens a design named on the command line, or
 * runs the new-card command. Only after that is StartupNewDone set, which lets handed-over files
 * open and turns on save questions. Shutdown has three paths (closeEvent, endWithoutQuestions and
 * the destructor); the eventsStored_ flag makes sure the event database is written by only one of
 * them.
 */
#include "ui/Sdimain.h"

#include "core/designcommands.h"
#include "core/designfile.h"
#include "core/programfolder.h"
#include "core/programrandom.h"
#include "core/prompts.h"
#include "core/tickettype.h"
#include "imaging/TwainIO2.h"
#include "imaging/fileerrors.h"
#include "journal/journal.h"
#include "imaging/imagingnotifier.h"
#include "printing/cardexport.h"
#include "printing/scansave.h"
#include "render/placeholders.h"
#include "templates/defaultlayout.h"
#include "ui/AboutBoxUnit.h"
#include "ui/DoorPage.h"
#include "ui/EditMenu.h"
#include "ui/EditorPage.h"
#include "ui/ElementEditor.h"
#include "ui/EventsPage.h"
#include "ui/JournalWindow.h"
#include "ui/JpegQFUnit.h"
#include "ui/KeptSettings.h"
#include "ui/NewETypFUnit.h"
#include "ui/PageControl.h"
#include "ui/PrintJournalPanel.h"
#include "ui/PrintPage.h"
#include "ui/ScannerSelectDialog.h"
#include "ui/SettingsPage.h"
#include "ui/TemplatePage.h"
#include "ui/modal.h"
#include "ui/recoveryoffer.h"
#include "ui/neuunit.h"
#include "ui/screencentre.h"
#include "ui/themeicons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>


// Set once the save question has been answered, by ExitItemClick or endWithoutQuestions, so that
// closeEvent does not ask it a second time.
bool TSDIAppForm::ExitConfirmed = false;

// The QSettings key under which storeSettings keeps saveGeometry's bytes and from which
// showAtKeptPlacement restores them.
static const char PlacementKey[] = "TSDIAppForm.Placement";

// All pages, menus, dialogs and timers are built in FormCreate.
TSDIAppForm::TSDIAppForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TSDIAppForm"));
    FormCreate();
}

TSDIAppForm::~TSDIAppForm()
{
    // FormDestroy: the event database is stored (unless closing already did);
    // the pool and the background picture are released with the document.
    storeSettings();
    storeEventDatabase();
    // Runs after the database write above, so the names are written before they are freed.
    eventsPage_->FreeAllNames();
    // A normal end leaves nothing to recover; an end by signal keeps the copy.
    recoveryKeeper_.stop();
    if (!endingWithoutQuestions_)
        recovery_.discard();
}

// A second signal during the same ending returns here, so nothing is written twice.
void TSDIAppForm::endWithoutQuestions()
{
    if (endingWithoutQuestions_)
        return;
    endingWithoutQuestions_ = true;
    recoveryKeeper_.stop();
    // A recovery copy is written only when the keeper reports unsaved changes; it holds the
    // serialised design and the file name it had, and the destructor does not discard it on this
    // path.
    if (recoveryKeeper_.hasUnsavedChanges())
        recovery_.keep(writeDesign(doc_), doc_.CurrentFileName);
    storeSettings();
    // The flag is set before the quiet save, so neither closeEvent nor the destructor writes the
    // event database again.
    if (!eventsStored_) {
        eventsStored_ = true;
        eventsPage_->saveAllNamesQuietly();
    }
    // Keeps closeEvent from asking the save question if a close happens while the program quits.
    ExitConfirmed = true;
    // Leaves every event loop, also those of open dialogs.
    QCoreApplication::exit(0);
}

// An empty name only brings the window forward. Clearing WindowMinimized keeps the other state
// bits, so a minimised maximised window returns maximised and active.
void TSDIAppForm::startRequested(const QString &designFile)
{
    if (!designFile.isEmpty())
        handedOver_ << designFile;
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    openHandedOver();
}

// Handed-over files are opened in the order they arrived.
void TSDIAppForm::openHandedOver()
{
    // A question or dialog already open is answered first; the files wait for it.
    if (QApplication::activeModalWidget() || !StartupNewDone) {
        // Polls every 200 ms. Waiting for StartupNewDone keeps a handed-over file from being
        // replaced by the start-up step's new card.
        QTimer::singleShot(200, this, &TSDIAppForm::openHandedOver);
        return;
    }
    while (!handedOver_.isEmpty())
        OpenItNow(handedOver_.takeFirst());
}

// The journal is opened lazily on first request. After one failure journalFailed_ stops further
// attempts, so the message appears once and every later call returns null.
Journal *TSDIAppForm::journal()
{
    if (!journal_ && !journalFailed_) {
        QString reason;
        journal_ = Journal::open(ProgramFolder(), &reason);
        if (!journal_) {
            journalFailed_ = true;
            showMessage(QStringLiteral("Fehler"), QStringLiteral("Das Druckprotokoll konnte nicht geöffnet werden."),
                        MsgIcon::Information, MsgOk,
                        fileFailureDetail(ProgramFolder() + QLatin1String(JournalFileName), reason));
        }
    }
    return journal_.get();
}

void TSDIAppForm::showJournalWindow()
{
    // The journal window reads the journal through this window and reprints through the print
    // page, which records each reprint.
    JournalWindow window({[this] { return journal(); },
                          [this](const RunRecord &run, int32_t number) { return printPage_->reprintTicket(run, number); }},
                         this);
    runModal(window);
    // The panel is refreshed because the window may have changed the journal.
    printPage_->JournalPanel->refresh();
}

// The flag is set before the write, so the write is attempted at most once, even when it fails.
void TSDIAppForm::storeEventDatabase()
{
    if (eventsStored_)
        return;
    eventsStored_ = true;
    eventsPage_->saveAllNames();
}

// Pages must exist before the menus, because buildMenus connects to printPage_, editorPage_ and
// elementEditor_.
void TSDIAppForm::FormCreate()
{
    seedProgramRandom(quint32(QDateTime::currentMSecsSinceEpoch()));
    buildPages();
    buildMenus();

    newETypForm_ = new TNewETypForm(this);
    // The ticket-format dialog asks the print page for the printable area each time it needs it,
    // so a printer chosen later is taken into account.
    newETypForm_->pageSize = [this] { return printPage_->pageSizeMm(); };
    neuForm_ = new TneuForm(newETypForm_, &doc_.ticketType, this);
    aboutBox_ = new TAboutBox(this);
    jpegQForm_ = new TJPEGQForm(this);

    doc_.ticketType = EttTyp::startupType();
    showTicketTypeSummary();
    doc_.scale.ZoomFactor = 1.0;
    const int dpi = screenDpi();
    // The division is done in integers before the conversion. At 96 dpi this gives 20000 / 96 =
    // 208, not 208.33; max(1, …) keeps a zero dpi from dividing by zero.
    doc_.scale.DocUnitsPerPixel = double(20000 / std::max(1, dpi));
    doc_.BackgroundMode = -1;
    doc_.clearall();
    updateCaption();
    // The pasteboard is sized from the start-up ticket type after clearing, and the editor surface
    // is sized from the pasteboard.
    doc_.sizePasteboardFromTicketType();
    editorPage_->sizeSurface();
    editorPage_->repaintSurface();

    // The image and scanner libraries report progress to the progress bar.
    installScannerUi(this);
    connect(&ImagingNotifier::instance(), &ImagingNotifier::progress, this, [this](int percent) {
        ProgressBar1->setValue(percent);
        // repaint() paints the bar at once instead of waiting for the event loop to schedule a
        // paint.
        ProgressBar1->repaint();
    });
    connect(&ImagingNotifier::instance(), &ImagingNotifier::scanFinished, this, [this](quintptr handle) {
        // The finished scan is handed on together with a question for the JPEG quality, which uses
        // jpegQForm_.
        WMUser2(handle, jpegQualityAsker(*jpegQForm_));
    });

    eventsPage_->formCreate();
    settingsPage_->generateIfEmpty();
    // The preview shows each ticket's number label and seat: edits count at once.
    connect(settingsPage_, &SettingsPage::placeholderInputsChanged, printPage_, &PrintPage::repaintPreview);

    // New cards start from the default layout, shaped by two settings.
    setDefaultLayout([this](Document &doc) { LoadTemplate(doc, screenDpi(), settingsPage_->defaultLayoutOptions()); });

    // A single-shot timer of 100 ms, started by FormActivate, so the start-up step runs after the
    // activation event has been handled rather than inside it.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &TSDIAppForm::Timer2Timer);
    resize(1000, 720);
}

// The template, editor and edit-menu inputs are lambdas, so they read the pages at call time
// rather than when they are built.
void TSDIAppForm::buildPages()
{
    PageControl1 = new PageControl;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    eventsPage_ = new EventsPage;
    connect(eventsPage_, &EventsPage::templateWizardRequested, this, &TSDIAppForm::showTemplateWizard);
    templatePage_ = new TemplatePage(doc_, TemplatePageInputs{[this] { return renderInputs(); },
                                                              [this] { return eventsPage_->logoFileName(); },
                                                              [this] { return firstTicketNumber(); }});
    // An adopted template replaces the document, so the window refreshes everything and switches
    // to the editor.
    connect(templatePage_, &TemplatePage::templateAdopted, this, [this] {
        documentReplaced();
        PageControl1->setCurrentWidget(editorPage_);
    });
    connect(templatePage_, &TemplatePage::adoptionCancelled, this, &TSDIAppForm::updateCaption);
    editorPage_ = new EditorPage(doc_, EditorPageInputs{[this] { return renderInputs(); }, [this] { return firstTicketNumber(); }});
    // The editor controller and the element editor (below) record into the same history_, so undo
    // covers changes from both.
    editorPage_->controller().history = &history_;
    connect(editorPage_, &EditorPage::newRequested, this, &TSDIAppForm::Neu1Click);
    connect(editorPage_, &EditorPage::openRequested, this, &TSDIAppForm::OpenItemClick);
    connect(editorPage_, &EditorPage::saveRequested, this, [this] { SaveItemClick(); });
    elementEditor_ = new ElementEditor(doc_, {this, editorPage_->PageControl3, editorPage_->PopupMenu1, editorPage_->PBoxPopup},
                                       editorPage_->controller().state.font, [this] { editorPage_->repaintSurface(); });
    elementEditor_->pixelsPerInch = editorPage_->controller().screenDpi;
    elementEditor_->connectTo(*editorPage_);
    elementEditor_->history = &history_;
    printPage_ = new PrintPage(doc_, PrintPageInputs{[this] { return renderInputs(); }, [this] { return journal(); }});
    connect(printPage_, &PrintPage::formatRequested, this, &TSDIAppForm::Etikettenformat1Click);
    connect(printPage_, &PrintPage::exportRequested, this, &TSDIAppForm::EMailBtnClick);
    // The editor shows the first ticket of the run.
    connect(printPage_, &PrintPage::firstTicketNumberChanged, this, &TSDIAppForm::repaintViews);
    connect(printPage_, &PrintPage::printingChanged, this, &TSDIAppForm::setPrintingBusy);
    connect(printPage_, &PrintPage::progressChanged, this, [this](int percent) { ProgressBar1->setValue(percent); });
    connect(printPage_, &PrintPage::statusMessage, this, [this](const QString &text) { statusBar()->showMessage(text); });
    settingsPage_ = new SettingsPage;
    PageControl1->addTab(eventsPage_, QStringLiteral("Veranstaltungen"));
    PageControl1->addTab(templatePage_, QStringLiteral("Vorlagen Assistent"));
    PageControl1->addTab(editorPage_, QStringLiteral("Editor"));
    PageControl1->addTab(printPage_, QStringLiteral("Drucken"));
    // The door page receives the journal, every event's field values and the current event index.
    doorPage_ = new DoorPage({[this] { return journal(); },
                              [this] {
                                  const EventSession &s = eventsPage_->session();
                                  std::vector<EventFieldValues> events;
                                  for (int i = 0; i < s.EventCount(); ++i) {
                                      EventFieldValues values;
                                      // Field numbers run from 1 to EventFieldCount and go to
                                      // array index f - 1; for example field 1 goes to values[0].
                                      for (int f = 1; f <= EventFieldCount; ++f)
                                          values[size_t(f - 1)] = s.db.events[size_t(i)].field(f);
                                      // For the current event the page's Grid is used instead of
                                      // the database record.
                                      events.push_back(i == s.CurrentEventIndex ? s.Grid : values);
                                  }
                                  return events;
                              },
                              [this] { return std::max(eventsPage_->session().CurrentEventIndex, 0); }});
    // The journal panel is refreshed each time the print page becomes the current tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == printPage_)
            printPage_->JournalPanel->refresh();
    });
    PageControl1->addTab(settingsPage_, QStringLiteral("Einstellungen/Sitzplätze"));
    PageControl1->addTab(doorPage_, QStringLiteral("Einlass"));
    // The template tab stays hidden; showTemplateWizard switches to it directly.
    PageControl1->setTabVisible(PageControl1->indexOf(templatePage_), false);
    PageControl1->setCurrentWidget(eventsPage_);

    // A row below the pages holds the ticket-type summary (showTicketTypeSummary) and the progress
    // bar, which is fed by both the imaging library and the print page.
    auto *infoPanel = new QWidget;
    infoPanel->setObjectName(QStringLiteral("InfoPanelArea"));
    InfoPanel = new QLabel;
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Fortschritt"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximumWidth(200);
    auto *infoLayout = new QHBoxLayout(infoPanel);
    infoLayout->setContentsMargins(6, 2, 6, 2);
    infoLayout->addWidget(InfoPanel, 1);
    infoLayout->addWidget(ProgressBar1);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(infoPanel);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
}

// The object name lets buildMenus find the action again for its icon, and the status tip is the
// hint shown in the status bar.
QAction *TSDIAppForm::menuItem(QMenu *menu, const QString &caption, const QString &hint, const char *name)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    return a;
}

void TSDIAppForm::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Datei"));
    connect(menuItem(file, QStringLiteral("&Neu..."), QStringLiteral("Neue Datei erstellen"), "Neu1"),
            &QAction::triggered, this, &TSDIAppForm::Neu1Click);
    connect(menuItem(file, QStringLiteral("&Vorlagen Assistent..."), QStringLiteral("Schlägt zufällige Layouts aus den gewählten Feldern vor"), "VorlagenAssistent1"),
            &QAction::triggered, this, &TSDIAppForm::showTemplateWizard);
    connect(menuItem(file, QStringLiteral("Ö&ffnen..."), QStringLiteral("Öffnet eine Visitenkarte"), "OpenItem"),
            &QAction::triggered, this, &TSDIAppForm::OpenItemClick);
    connect(menuItem(file, QStringLiteral("&Speichern"), QStringLiteral("Speichert die Vistenkarte"), "SaveItem"),
            &QAction::triggered, this, [this] { SaveItemClick(); });
    connect(menuItem(file, QStringLiteral("Speichern &unter..."), QStringLiteral("Speichert die Visitenkarte unter einem neuen Namen"), "SaveAs"),
            &QAction::triggered, this, [this] { Speichernunter1Click(); });
    file->addSeparator();
    connect(menuItem(file, QStringLiteral("Scanner auswählen..."), QStringLiteral("Läßt sie den aktiven Scanner auswählen"), "ScannerSelectItem"),
            &QAction::triggered, this, [this] { TWAIN_SelectScanner(this); });
    connect(menuItem(file, QStringLiteral("Bild einscannen..."), QStringLiteral("Läßt sie ein Bild einscannen und speichern"), "ScanItem"),
            &QAction::triggered, this, [this] { TWAIN_ScanImage(this); });
    file->addSeparator();
    QAction *setup = menuItem(file, QStringLiteral("Drucker &einrichten..."), QStringLiteral("Richtet den Drucker ein"), "PrintSetupItem");
    setup->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    // Printer setup, calibration and printing go straight to the print page, so the menu and the
    // page's tool bar share one implementation.
    connect(setup, &QAction::triggered, printPage_, &PrintPage::PrintSetupClick);
    connect(menuItem(file, QStringLiteral("Drucker &kalibrieren..."), QStringLiteral("Kalibriert den Drucker"), "Druckerkalibrieren1"),
            &QAction::triggered, printPage_, &PrintPage::Druckerkalibrieren1Click);
    QAction *print = menuItem(file, QStringLiteral("&Drucken..."), QStringLiteral("Druckt die Visitenkarte"), "PrintItem");
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(print, &QAction::triggered, printPage_, &PrintPage::PrintClick);
    connect(menuItem(file, QStringLiteral("Druck&protokoll..."), QStringLiteral("Zeigt die gedruckten Karten, sperrt und druckt nach"), "JournalItem"),
            &QAction::triggered, this, &TSDIAppForm::showJournalWindow);
    file->addSeparator();
    connect(menuItem(file, QStringLiteral("&Beenden"), QStringLiteral("Beendet das Programm"), "ExitItem"),
            &QAction::triggered, this, &TSDIAppForm::ExitItemClick);

    // The edit menu draws with the same render inputs and first ticket number as the views, and
    // repaints both views after a change.
    editMenu_ = new EditMenu(menuBar()->addMenu(QStringLiteral("&Bearbeiten")), editorPage_, editorPage_->KeyEdit, doc_,
                             history_, {[this] { return renderInputs(); }, [this] { return firstTicketNumber(); },
                                        [this] { repaintViews(); }});
    // Every change of the card or the selection ends in an editor paint.
    connect(editorPage_, &EditorPage::checkAllPanelOptions, editMenu_, &EditMenu::updateActions);

    QMenu *settings = menuBar()->addMenu(QStringLiteral("&Einstellungen"));
    QAction *background = menuItem(settings, QStringLiteral("&Hintergrundbild..."), QStringLiteral("Ändert die Einstellungen des Hintergrundbildes"), "Hintergrundbild1");
    background->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    connect(background, &QAction::triggered, elementEditor_, &ElementEditor::Hintergrundbild1Click);
    connect(menuItem(settings, QStringLiteral("Eintrittskartenformat..."), QStringLiteral("Verändert die Einstellungen der Größe und der Abstände"), "Etikettenformat1"),
            &QAction::triggered, this, &TSDIAppForm::Etikettenformat1Click);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    connect(menuItem(help, QStringLiteral("Inf&o..."), QStringLiteral("Zeigt Informationen über das Programm"), "Info1"),
            &QAction::triggered, this, &TSDIAppForm::InfoClick);

    // Entries with a conventional action show the desktop's icon.
    const std::pair<const char *, QIcon> icons[] = {
        {"Neu1", themeIcon("document-new")},           {"OpenItem", themeIcon("document-open")},
        {"SaveItem", themeIcon("document-save")},      {"SaveAs", themeIcon("document-save-as")},
        {"ScannerSelectItem", themeIcon("scanner")},   {"PrintSetupItem", themeIcon("document-page-setup")},
        {"Druckerkalibrieren1", ownIcon("pelladromika-calibrate")},
        {"PrintItem", themeIcon("document-print")},    {"ExitItem", themeIcon("application-exit")},
        {"Hintergrundbild1", themeIcon("preferences-desktop-wallpaper")},
        {"Etikettenformat1", themeIcon("document-properties")}, {"Info1", themeIcon("help-about")},
        {"VorlagenAssistent1", themeIcon("applications-graphics")},
    };
    // findChild looks up actions by object name; a name that matches no action is skipped.
    for (const auto &[name, icon] : icons) {
        if (QAction *a = menuBar()->findChild<QAction *>(QLatin1String(name)))
            a->setIcon(icon);
    }
}

// Only the menu bar and the tab bar are disabled, not the print page itself, so its controls stay
// usable during the run.
void TSDIAppForm::setPrintingBusy(bool printing)
{
    menuBar()->setEnabled(!printing);
    PageControl1->tabBar()->setEnabled(!printing);
}

void TSDIAppForm::showTemplateWizard()
{
    PageControl1->setCurrentWidget(templatePage_);
}

void TSDIAppForm::showAtKeptPlacement()
{
    QSettings settings;
    const QByteArray placement = settings.value(QLatin1String(PlacementKey)).toByteArray();
    // Centres the window when nothing has been kept or the kept bytes cannot be restored.
    if (placement.isEmpty() || !restoreGeometry(placement)) {
        centreOnScreen(*this);
    }
    show();
    // Ask for activation: the start-up step follows the first activation, and a
    // desktop without a window manager would never activate the window by itself.
    activateWindow();
}

// showEvent runs on every show, but the kept values and FormShow are applied only on the first.
void TSDIAppForm::showEvent(QShowEvent *event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        // The kept control values come back before the window's own show step.
        restoreKeptSettings(this);
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TSDIAppForm::FormShow()
{
    eventsPage_->ChangeAktName();
}

// Every activation reaches FormActivate, which acts only before the start-up step has been armed.
bool TSDIAppForm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(e);
}

void TSDIAppForm::FormActivate()
{
    // StartupArmed keeps a second activation from restarting the timer while it is still pending.
    if (StartupNewDone || StartupArmed)
        return;
    StartupArmed = true;
    Timer2->start();
}

// Either branch ends with StartupNewDone set and the recovery keeper started, so the keeper runs
// only once a card has been settled.
void TSDIAppForm::Timer2Timer()
{
    Timer2->stop();
    if (offerRecovery(recovery_, doc_)) {
        documentReplaced();
        if (!startupFile_.isEmpty())
            OpenItNow(startupFile_);   // asks to save the restored card first
    } else {
        // With no start-up file, or when opening it fails, a new card is made with AutoTemplate
        // set, so the layout is placed without the template question.
        if (startupFile_.isEmpty() || !OpenItNow(startupFile_)) {
            AutoTemplate = true;
            Neu1Click();
            AutoTemplate = false;
        }
        // The fresh or opened card is the baseline, so the keeper sees no unsaved changes yet.
        recoveryKeeper_.markClean();
    }
    StartupNewDone = true;
    recoveryKeeper_.start();
}

void TSDIAppForm::Neu1Click()
{
    // Before start-up is done there is no card worth saving, so the save question is skipped.
    if (StartupNewDone) {
        const bool goOn = DesignCommands::askSaveFirst(doc_, QStringLiteral("Neue Eintrittskarte"));
        // A save answered with Yes has named the card, even when the command stops later.
        updateCaption();
        if (!goOn)
            return;
    }
    if (runModal(*neuForm_) != QDialog::Accepted)
        return;
    // The card is cleared once the dialog is accepted, before the template question; answering No
    // or Cancel there leaves an empty card.
    doc_.clearall();
    updateCaption();
    showTicketTypeSummary();
    doc_.sizePasteboardFromTicketType();
    editorPage_->sizeSurface();
    editorPage_->centreSurface();
    // The layout is placed only for Yes, or automatically during start-up, and only when a default
    // layout has been set.
    bool placeLayout = AutoTemplate;
    if (!AutoTemplate)
        placeLayout = showMessage(QStringLiteral("Vorlage"), QStringLiteral("Wollen Sie die Vorlage für neue Karten laden?"),
                                  MsgIcon::Question, MsgYes | MsgNo | MsgCancel)
            == MsgYes;
    if (placeLayout && defaultLayout_) {
        defaultLayout_(doc_);
        // The layout brings back the start-up scale.
        editorPage_->sizeSurface();
        editorPage_->centreSurface();
    }
    // A new card starts clean: nothing of it needs recovering yet.
    recoveryKeeper_.markClean();
    repaintViews();
}

void TSDIAppForm::OpenItemClick()
{
    if (DesignCommands::OpenItemClick(doc_) == DesignCommands::OpenOutcome::Opened)
        documentReplaced();
    else
        updateCaption();   // the save question may have saved the card under a name
}

// Returns true only for the Opened outcome; any other outcome leaves the current card in place.
bool TSDIAppForm::OpenItNow(const QString &path)
{
    const bool opened = DesignCommands::OpenItNow(doc_, path) == DesignCommands::OpenOutcome::Opened;
    if (opened)
        documentReplaced();
    else
        updateCaption();   // the save question may have saved the card under a name
    return opened;
}

// Returns the save result unchanged.
bool TSDIAppForm::SaveItemClick()
{
    const bool saved = DesignCommands::SaveItemClick(doc_);
    updateCaption();
    // The keeper re-checks after a save, so a saved card stops counting as unsaved.
    recoveryKeeper_.check();   // a saved card needs no recovery copy
    return saved;
}

bool TSDIAppForm::Speichernunter1Click()
{
    const bool saved = DesignCommands::Speichernunter1Click(doc_);
    updateCaption();
    recoveryKeeper_.check();
    return saved;
}

// The surface is sized before the repaint and centred after it.
void TSDIAppForm::documentReplaced()
{
    recoveryKeeper_.check();
    updateCaption();
    showTicketTypeSummary();
    editorPage_->sizeSurface();
    repaintViews();
    editorPage_->centreSurface();
}

void TSDIAppForm::ExitItemClick()
{
    // Declining the question cancels the exit; ExitConfirmed is set only after an agreed answer.
    if (!DesignCommands::askSaveFirst(doc_, QStringLiteral("Programm beenden"))) {
        updateCaption();
        return;
    }
    ExitConfirmed = true;
    close();
}

void TSDIAppForm::closeEvent(QCloseEvent *event)
{
    // Closing the window waits for the end of a running print job.
    if (printPage_->isPrinting()) {
        event->ignore();
        return;
    }
    // When ExitItemClick or endWithoutQuestions has already set ExitConfirmed, the save question
    // is skipped; declining it keeps the window open.
    if (!ExitConfirmed && !DesignCommands::askSaveFirst(doc_, QStringLiteral("Programm beenden"))) {
        updateCaption();
        event->ignore();
        return;
    }
    storeSettings();
    // A failed write of the event database is reported before the window goes away.
    storeEventDatabase();
    event->accept();
}

void TSDIAppForm::Etikettenformat1Click()
{
    // The dialog edits a copy of the ticket-type fields; they reach the document only when the
    // dialog is accepted.
    newETypForm_->setFields(TicketTypeFields::fromType(doc_.ticketType));
    if (runModal(*newETypForm_) != QDialog::Accepted)
        return;
    newETypForm_->fields().applyTo(doc_.ticketType);
    showTicketTypeSummary();
    doc_.sizePasteboardFromTicketType();
    editorPage_->sizeSurface();
    repaintViews();
}

CardRenderInputs TSDIAppForm::renderInputs() const
{
    // Without a screen, both resolutions keep CardRenderInputs' own defaults.
    CardRenderInputs inputs;
    inputs.placeholders = placeholderInputs();
    if (QScreen *s = screen())
        inputs.screenPixelsPerInch = inputs.fontPixelsPerInch = s->logicalDotsPerInchX();
    return inputs;
}

int TSDIAppForm::screenDpi() const
{
    // Falls back to 96 when the window has no screen.
    return screen() ? int(screen()->logicalDotsPerInchX()) : 96;
}

int32_t TSDIAppForm::firstTicketNumber() const
{
    return printPage_->firstTicketNumber();
}

PlaceholderInputs TSDIAppForm::placeholderInputs() const
{
    // The pages are checked for null because they may not exist yet when this is called. The event
    // page fills in first and the settings page after it.
    PlaceholderInputs inputs;
    if (eventsPage_)
        eventsPage_->fillPlaceholderInputs(inputs);
    if (settingsPage_)
        settingsPage_->fillPlaceholderInputs(inputs);
    return inputs;
}

void TSDIAppForm::EMailBtnClick()
{
    // An empty result means nothing was written: no status message is shown, but the views are
    // repainted either way.
    const QString written = ::EMailBtnClick(doc_, renderInputs(), firstTicketNumber(), defaultPrinterResolution());
    if (!written.isEmpty())
        statusBar()->showMessage(exportedStatusText(written));
    repaintViews();
}

void TSDIAppForm::InfoClick()
{
    runModal(*aboutBox_);
}

void TSDIAppForm::showTicketTypeSummary()
{
    InfoPanel->setText(ticketTypeSummary(doc_.ticketType));
}

// The editor and the print preview are repainted together, because both draw the first ticket of
// the run.
void TSDIAppForm::repaintViews()
{
    editorPage_->repaintSurface();
    printPage_->repaintPreview();
}

void TSDIAppForm::updateCaption()
{
    setWindowTitle(doc_.windowCaption());
}

// Writes the window placement and the kept control values; it is called from closeEvent,
// endWithoutQuestions and the destructor.
void TSDIAppForm::storeSettings()
{
    QSettings settings;
    settings.setValue(QLatin1String(PlacementKey), saveGeometry());
    storeKeptSettings(this);
}
