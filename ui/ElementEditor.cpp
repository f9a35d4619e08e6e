/*
 * Builds the element and background context menus, connects them and the ElementPanels controls to
 * commands on the document's current element, and owns the dialogs those commands open. Most
 * commands go through change(). It returns at once when no element is current. Otherwise it opens
 * an EditStep named after the command, runs one ElementCommands call and repaints only if that
 * call returns true. Dialog commands load their dialog from the current element, run it modally
 * and apply its result only when accepted. CheckAllPanelOptions and prepareElementMenu copy the
 * document's state into the pages and the menu, and connectTo hooks them to an EditorPage.
 */
#include "ui/ElementEditor.h"

#include "core/cp1252.h"
#include "core/document.h"
#include "editor/editorkeys.h"
#include "editor/edithistory.h"
#include "editor/elementcommands.h"
#include "editor/elementstate.h"
#include "ui/BMPOpenFUnit.h"
#include "ui/EditorPage.h"
#include "ui/EffektFUnit.h"
#include "ui/ElementPanels.h"
#include "ui/TranspFUnit.h"
#include "ui/bkgndunit.h"
#include "ui/modal.h"
#include "ui/standarddialogs.h"
#include "ui/themeicons.h"
#include "ui/txtFunit.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Status tips of the shape items, indexed by shape code like ShapeActionNames and the shape
// captions used by buildMenus.
const char *const ShapeHints[ShapeCount] = {
    "Das Objekt ist ein Kreis", "Das Objekt ist eine Ellipse", "Das Objekt ist ein Quadrat",
    "Das Objekt ist ein Rechteck", "Das Objekt ist ein abgerundetes Quadrat",
    "Das Objekt ist ein abgerundetes Rechteck", "Das Objekt ist eine horizontale Linie",
    "Das Objekt ist eine vertikale Linie", "", "",
};
// Object names of the shape items, indexed by shape code.
const char *const ShapeActionNames[ShapeCount] = {
    "KreisM", "EllipseM", "QuadratM", "RechteckM", "Rund1M", "Rund2M",
    "Liniehorizontal1", "Linievertikal1", "Lnieschrghoch1", "Linieschrgrunter1",
};
// Object names of the align items, indexed by the alignment value 0, 1 or 2 that setAlign
// receives; the icon table in buildMenus finds actions by such names.
const char *const AlignActionNames[3] = {"Linksbnig1", "Zentriert1", "Rechtsbndig1"};

// Appends one action to menu. Caption and hint are UTF-8 literals, while the name is set as
// Latin-1, which is the form the icon lookup in buildMenus passes to findChild.
QAction *item(QMenu *menu, const char *caption, const char *hint, const char *name)
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(QString::fromUtf8(hint));
    return a;
}
}

// BMPOpenForm is created before bkgndform because bkgndform takes a reference to it.
// CheckAllPanelOptions runs last so that the pages match the document from the start; panels_ is a
// QObject child of the page control.
ElementEditor::ElementEditor(Document &doc, const Places &places, CreationFont &fontDialogFont,
                             std::function<void()> paint)
    : QObject(places.dialogParent), PopupMenu1(places.elementMenu), PBoxPopup(places.backgroundMenu), doc_(doc),
      dialogParent_(places.dialogParent), fontDialogFont_(fontDialogFont), paint_(std::move(paint)),
      panels_(new ElementPanels(places.pageControl))
{
    TxtForm = new TTxtForm(dialogParent_);
    EffektForm = new TEffektForm(dialogParent_);
    TransForm = new TTransForm(dialogParent_);
    BMPOpenForm = new TBMPOpenForm(dialogParent_);
    bkgndform = new Tbkgndform(doc, *BMPOpenForm, dialogParent_);
    buildMenus();
    connectPanels();
    CheckAllPanelOptions();
}

// Nothing is freed here: the dialogs are given dialogParent_ as parent and panels_ has the page
// control as QObject parent.
ElementEditor::~ElementEditor() = default;

// Each call adds another set of connections. It also gives the page's controller a chooseImage
// callback, in which a cancelled image dialog becomes an empty QString.
void ElementEditor::connectTo(EditorPage &page)
{
    connect(&page, &EditorPage::checkAllPanelOptions, this, &ElementEditor::CheckAllPanelOptions);
    connect(&page, &EditorPage::elementMenuAboutToShow, this, &ElementEditor::prepareElementMenu);
    connect(&page, &EditorPage::textEditRequested, this, &ElementEditor::EditTextNow);
    connect(page.BackgroundBtn, &QToolButton::clicked, this, &ElementEditor::Hintergrundbild1Click);
    page.BackgroundBtn->setEnabled(true);
    page.controller().chooseImage = [this] { return chooseImageFile().value_or(QString()); };
}

// Fills PopupMenu1 in display order. Only the actions whose enabled or checked state follows the
// current element are kept in items_, for prepareElementMenu; the others are connected and then
// left to the menu. The background menu gets one entry, and icons are attached afterwards by
// object name.
void ElementEditor::buildMenus()
{
    QMenu *m = PopupMenu1;
    QAction *del = item(m, "&Löschen...", "Löscht das Objekt", "Lschen1");
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(del, &QAction::triggered, this, &ElementEditor::deleteClick);
    m->addSeparator();
    connect(item(m, "Nach &vorne", "Bringt das Objekt nach vorne, so daß es immer sichtbar ist", "Nachvorne1"),
            &QAction::triggered, this, &ElementEditor::frontClick);
    connect(item(m, "Nach &hinten", "Bringt das Objekt nach hinten, also hinter alle anderen Objekte", "NachHinen1"),
            &QAction::triggered, this, &ElementEditor::backClick);
    m->addSeparator();
    items_.color = item(m, "&Farbe...", "Ändert die Farbe das Objekts", "FarbeM");
    connect(items_.color, &QAction::triggered, this, &ElementEditor::colorClick);
    items_.font = item(m, "&Schriftart...", "Ändert die Schriftart", "SchriftartM");
    connect(items_.font, &QAction::triggered, this, &ElementEditor::fontClick);
    items_.textEffects = item(m, "&Texteffekte...", "", "Texteffekte1");
    connect(items_.textEffects, &QAction::triggered, this, &ElementEditor::Texteffekte1Click);
    m->addSeparator();
    const char *const alignCaptions[3] = {"Linksbündig", "Zentriert", "Rechtsbündig"};
    // a is captured by value, so each align action calls setAlign with its own index 0, 1 or 2.
    for (int32_t a = 0; a < 3; ++a) {
        QAction *act = items_.align[a] = item(m, alignCaptions[a], "", AlignActionNames[a]);
        act->setCheckable(true);
        connect(act, &QAction::triggered, this, [this, a] { setAlign(a); });
    }
    m->addSeparator();
    items_.transparency = item(m, "Transparen&z...", "", "Transparenz1");
    connect(items_.transparency, &QAction::triggered, this, &ElementEditor::Transparenz1Click);
    QAction *aspect = items_.keepAspect = item(m, "Se&itenverhältnis beibehalten",
                           "Hiermit wird das Bild nicht verzerrt, sollte immer an sein", "SverhM");
    aspect->setCheckable(true);
    connect(aspect, &QAction::triggered, this, &ElementEditor::toggleKeepAspect);
    m->addSeparator();
    items_.rotateLeft = item(m, "Nach links rotieren", "", "Nachlinksrotieren1");
    connect(items_.rotateLeft, &QAction::triggered, this, &ElementEditor::rotateLeft);
    items_.rotateRight = item(m, "Nach rechts rotieren", "", "Nachrechtsrotieren1");
    connect(items_.rotateRight, &QAction::triggered, this, &ElementEditor::rotateRight);
    m->addSeparator();
    // The exclusive group unchecks the other shape items when one is checked; it is parented to
    // the menu.
    auto *shapes = new QActionGroup(m);
    shapes->setExclusive(true);
    for (int32_t code = 0; code < ShapeCount; ++code) {
        QAction *act = items_.shapes[code] = item(m, shapeMenuCaption(code), ShapeHints[code], ShapeActionNames[code]);
        act->setCheckable(true);
        shapes->addAction(act);
        // code is captured by value, so each item sets its own shape code.
        connect(act, &QAction::triggered, this, [this, code] { setShape(code); });
    }

    connect(item(PBoxPopup, "&Hintergrundbild...", "Ändert die Einstellungen des Hintergrundbildes",
                 "PBoxHintergrundbild1"),
            &QAction::triggered, this, &ElementEditor::Hintergrundbild1Click);

    // Entries with a conventional action show the desktop's icon.
    const std::pair<const char *, const char *> icons[] = {
        {"Lschen1", "edit-delete"},           {"Nachvorne1", "go-top"},
        {"NachHinen1", "go-bottom"},          {"SchriftartM", "preferences-desktop-font"},
        {"Linksbnig1", "format-justify-left"}, {"Zentriert1", "format-justify-center"},
        {"Rechtsbndig1", "format-justify-right"}, {"Nachlinksrotieren1", "object-rotate-left"},
        {"Nachrechtsrotieren1", "object-rotate-right"}, {"PBoxHintergrundbild1", "preferences-desktop-wallpaper"},
    };
    // Each name is looked up in both menus, and a menu without that action is skipped. The
    // background entry therefore gets its icon only in PBoxPopup.
    for (const auto &[name, icon] : icons) {
        for (QMenu *menu : {PopupMenu1, PBoxPopup})
            if (QAction *a = menu->findChild<QAction *>(QLatin1String(name)))
                a->setIcon(themeIcon(icon));
    }
}

// Ties the page controls to the same slots the menu uses. Each button group reports the id given
// in ElementPanels, and that id is passed on unchanged: a shape code, a fill mode 0–2, an
// alignment 0–2 or a barcode content 0–2.
void ElementEditor::connectPanels()
{
    ElementPanels *p = panels_;
    connect(p->Shapes, &QButtonGroup::idClicked, this, &ElementEditor::setShape);
    connect(p->FillModes, &QButtonGroup::idClicked, this, &ElementEditor::setFillMode);
    connect(p->Alignments, &QButtonGroup::idClicked, this, &ElementEditor::setAlign);
    connect(p->BarcodeContents, &QButtonGroup::idClicked, this, [this](int content) {
        // The parameter content is captured by reference; change() runs the command before
        // returning, so the reference is still valid.
        change("barcode content", [&] { return ElementCommands::setBarcodeContent(doc_, content); });
    });
    // valueChanged fires on every step. showState blocks LinieEd's signals while it sets the
    // value, so only user edits become line-width steps.
    connect(p->LinieEd, &QSpinBox::valueChanged, this, &ElementEditor::setLineWidth);
    // clicked, unlike toggled, is not emitted by setChecked, so showState's update of the box
    // records no step.
    connect(p->SVerhCheck, &QCheckBox::clicked, this, &ElementEditor::setKeepAspect);
    // Several buttons share a slot. ColorBtn and Color2Btn both set the element colour, and the
    // rotate buttons of the Text and Bild pages call the same two rotations.
    const std::pair<QPushButton *, void (ElementEditor::*)()> buttons[] = {
        {p->ColorBtn, &ElementEditor::colorClick},       {p->UColorBtn, &ElementEditor::lineColorClick},
        {p->EnterTextBtn, &ElementEditor::EditTextNow},  {p->Color2Btn, &ElementEditor::colorClick},
        {p->FontBtn, &ElementEditor::fontClick},         {p->TextFXBtn, &ElementEditor::Texteffekte1Click},
        {p->TextRotLeftBtn, &ElementEditor::rotateLeft}, {p->TextRotRightBtn, &ElementEditor::rotateRight},
        {p->RotLeftBtn, &ElementEditor::rotateLeft},     {p->RotRightBtn, &ElementEditor::rotateRight},
        {p->TranspBtn, &ElementEditor::Transparenz1Click}, {p->Del1Btn, &ElementEditor::deleteClick},
        {p->Front1Btn, &ElementEditor::frontClick},      {p->Back1Btn, &ElementEditor::backClick},
    };
    for (const auto &[b, slot] : buttons)
        connect(b, &QPushButton::clicked, this, slot);
}

// CurrentElement is a 1-based slot number into doc_.pool. Zero or any value above
// ElementPool::SlotCount means no element is selected, and every command that reads pool checks
// this first.
bool ElementEditor::hasCurrent() const
{
    return doc_.CurrentElement >= 1 && doc_.CurrentElement <= ElementPool::SlotCount;
}

namespace {
// The step a change of the card is undone as.
QString stepName(const char *what)
{
    // Keys are compared by content, not by pointer. For example, "line width" yields
    // StepName::LineWidth, and a key missing from the table becomes the step name as it stands.
    static const std::pair<const char *, const QString *> names[] = {
        {"front", &StepName::ToFront},   {"back", &StepName::ToBack},      {"colour", &StepName::Color},
        {"border colour", &StepName::BorderColor}, {"font", &StepName::Font}, {"shape", &StepName::Shape},
        {"fill", &StepName::Fill},        {"line width", &StepName::LineWidth}, {"alignment", &StepName::Align},
        {"rotation", &StepName::Rotate},  {"aspect", &StepName::KeepAspect}, {"text", &StepName::EnterText},
        {"effects", &StepName::TextEffects}, {"transparency", &StepName::Transparency},
        {"barcode content", &StepName::BarcodeContent},
    };
    for (const auto &[key, name] : names)
        if (qstrcmp(key, what) == 0)
            return *name;
    return QString::fromUtf8(what);
}
}

// The element check comes before the EditStep, so nothing is recorded without a current element.
// The step lives until the function returns and so spans both the command and the repaint. history
// may be null.
template <typename Command>
void ElementEditor::change(const char *what, Command &&command)
{
    if (!hasCurrent())
        return;
    EditStep step(history, stepName(what));
    if (std::forward<Command>(command)())
        paint_();
}

// panelState reads the document and showState applies it without starting any command.
void ElementEditor::CheckAllPanelOptions()
{
    panels_->showState(panelState(doc_));
}

// Runs as the element menu is about to show. An align or shape item is checked only when its index
// equals the state's value, so any other value leaves the whole row unchecked.
void ElementEditor::prepareElementMenu()
{
    const ElementMenuState s = elementMenuState(doc_);
    items_.color->setEnabled(s.color);
    items_.font->setEnabled(s.font);
    items_.textEffects->setEnabled(s.textItems);
    for (int32_t a = 0; a < 3; ++a) {
        QAction *act = items_.align[a];
        act->setEnabled(s.textItems);
        act->setChecked(s.checkedAlign == a);
    }
    items_.transparency->setEnabled(s.imageItems);
    items_.keepAspect->setEnabled(s.imageItems);
    items_.keepAspect->setChecked(s.keepAspectChecked);
    items_.rotateLeft->setEnabled(s.rotation);
    items_.rotateRight->setEnabled(s.rotation);
    for (int32_t code = 0; code < ShapeCount; ++code) {
        QAction *act = items_.shapes[code];
        act->setEnabled(s.shapes);
        act->setChecked(s.checkedShape == code);
    }
}

// Unlike change(), this opens the Delete step without checking hasCurrent and leaves the
// no-element case to deleteCurrentElement.
void ElementEditor::deleteClick()
{
    EditStep step(history, StepName::Delete);
    // The question comes first; only a confirmed deletion is a change.
    if (deleteCurrentElement(doc_))
        paint_();
}

void ElementEditor::frontClick() { change("front", [this] { return ElementCommands::bringToFront(doc_); }); }
void ElementEditor::backClick() { change("back", [this] { return ElementCommands::sendToBack(doc_); }); }

void ElementEditor::colorClick()
{
    if (!hasCurrent())
        return;
    // The dialog starts from the element's colour. An empty optional, which is a cancelled dialog,
    // records no step and changes nothing.
    if (auto c = askColor(dialogParent_, doc_.pool[doc_.CurrentElement].Color))
        change("colour", [&] { return ElementCommands::setColor(doc_, *c); });
}

void ElementEditor::lineColorClick()
{
    if (!hasCurrent())
        return;
    // Same flow as colorClick, for LineColor and the "border colour" step.
    if (auto c = askColor(dialogParent_, doc_.pool[doc_.CurrentElement].LineColor))
        change("border colour", [&] { return ElementCommands::setLineColor(doc_, *c); });
}

void ElementEditor::fontClick()
{
    if (!hasCurrent())
        return;
    const CreationFont preset = ElementCommands::fontOf(doc_.pool[doc_.CurrentElement]);
    // The dialog keeps the preset font even when cancelled, and new elements
    // take it; the size decides the height.
    fontDialogFont_ = fromQFont(toQFont(preset), preset, pixelsPerInch);
    // askFont starts from the element's font, not from fontDialogFont_, and converts heights with
    // pixelsPerInch.
    const std::optional<CreationFont> chosen = askFont(dialogParent_, preset, pixelsPerInch);
    if (!chosen)
        return;
    // fontDialogFont_ is set before the element change, so new elements take the chosen font even
    // if setFont reports no change.
    fontDialogFont_ = *chosen;
    change("font", [&] { return ElementCommands::setFont(doc_, *chosen); });
}

// Shared by the shape menu items and the panel's shape group; the code is passed on unchanged.
void ElementEditor::setShape(int32_t shape)
{
    change("shape", [&] { return ElementCommands::setShape(doc_, shape); });
}

void ElementEditor::setFillMode(int32_t fillMode)
{
    change("fill", [&] { return ElementCommands::setFillMode(doc_, fillMode); });
}

void ElementEditor::setLineWidth(int32_t width)
{
    change("line width", [&] { return ElementCommands::setLineWidth(doc_, width); });
}

void ElementEditor::setAlign(int32_t align)
{
    change("alignment", [&] { return ElementCommands::setTextAlign(doc_, align); });
}

void ElementEditor::rotateLeft() { change("rotation", [this] { return ElementCommands::rotateLeft(doc_); }); }
void ElementEditor::rotateRight() { change("rotation", [this] { return ElementCommands::rotateRight(doc_); }); }

// The menu item flips the element's flag, while setKeepAspect takes the check box's new state.
void ElementEditor::toggleKeepAspect()
{
    change("aspect", [this] { return ElementCommands::toggleKeepAspect(doc_); });
}

void ElementEditor::setKeepAspect(bool keep)
{
    change("aspect", [&] { return ElementCommands::setKeepAspect(doc_, keep); });
}

// Also runs on the page's textEditRequested. The dialog is reloaded from the element each time,
// and its text is read back only when accepted.
void ElementEditor::EditTextNow()
{
    if (!hasCurrent())
        return;
    TxtForm->setElementText(doc_.pool[doc_.CurrentElement].Text);
    if (runModal(*TxtForm) == QDialog::Accepted)
        change("text", [this] { return ElementCommands::setText(doc_, TxtForm->elementText()); });
}

void ElementEditor::Texteffekte1Click()
{
    if (!hasCurrent())
        return;
    // effectsOf and setEffects both work on the current element of doc_; a rejected dialog changes
    // nothing.
    EffektForm->setEffects(ElementCommands::effectsOf(doc_));
    if (runModal(*EffektForm) == QDialog::Accepted)
        change("effects", [this] { return ElementCommands::setEffects(doc_, EffektForm->effects()); });
}

void ElementEditor::Transparenz1Click()
{
    if (!hasCurrent())
        return;
    // Same pattern as the effects dialog, for the transparency value.
    TransForm->setTransparency(ElementCommands::transparencyOf(doc_));
    if (runModal(*TransForm) == QDialog::Accepted)
        change("transparency", [this] { return ElementCommands::setTransparency(doc_, TransForm->transparency()); });
}

// Needs no current element. The paint runs whatever the dialog returns, and the step encloses the
// whole modal run.
void ElementEditor::Hintergrundbild1Click()
{
    EditStep step(history, StepName::Background);
    // The dialog edits the document's background directly: one change as a whole.
    bkgndform->showDocumentMode();
    runModal(*bkgndform);
    paint_();
}

// The leading :: selects the namespace-scope chooseImageFile rather than this member; it is given
// the shared BMPOpenForm.
std::optional<QString> ElementEditor::chooseImageFile()
{
    return ::chooseImageFile(*BMPOpenForm);
}
