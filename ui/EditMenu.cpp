/*
 * Builds the edit commands (undo, redo, cut, copy, paste, duplicate) as actions of a given menu
 * and runs them against the document, its edit history and the system clipboard. The actions are
 * also added to the editor area, so their shortcuts work there and only there. Enabled state and
 * the undo/redo captions are refreshed when the menu opens, when the history reports a change and
 * when the clipboard changes. Each command that changes the document wraps the change in an
 * EditStep and then asks the owner, through inputs_, to repaint the views.
 */
#include "ui/EditMenu.h"

#include "core/document.h"
#include "editor/edithistory.h"
#include "editor/elementclipboard.h"
#include "ui/themeicons.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

// The menu is the QObject parent, so this object is destroyed with the menu. The member `menu` is
// set in the initialiser list because item() adds to it in the body.
EditMenu::EditMenu(QMenu *menu, QWidget *editorArea, QWidget *keyField, Document &doc, EditHistory &history,
                   Inputs inputs)
    : QObject(menu), menu(menu), editorArea_(editorArea), doc_(doc), history_(history), inputs_(std::move(inputs))
{
    menu->setObjectName(QStringLiteral("EditMenu"));
    UndoItem = item(QStringLiteral("&Rückgängig"), QStringLiteral("Nimmt den letzten Arbeitsschritt zurück"),
                    "UndoItem", &EditMenu::undoClick);
    RedoItem = item(QStringLiteral("&Wiederholen"), QStringLiteral("Wiederholt den zuletzt zurückgenommenen Arbeitsschritt"),
                    "RedoItem", &EditMenu::redoClick);
    menu->addSeparator();
    CutItem = item(QStringLiteral("&Ausschneiden"), QStringLiteral("Entfernt das Objekt und legt es in die Zwischenablage"),
                   "CutItem", &EditMenu::cutClick);
    CopyItem = item(QStringLiteral("&Kopieren"), QStringLiteral("Legt das Objekt in die Zwischenablage"), "CopyItem",
                    &EditMenu::copyClick);
    PasteItem = item(QStringLiteral("&Einfügen"), QStringLiteral("Fügt das Objekt aus der Zwischenablage ein"),
                     "PasteItem", &EditMenu::pasteClick);
    DuplicateItem = item(QStringLiteral("&Duplizieren"), QStringLiteral("Fügt eine Kopie des Objekts ein"),
                         "DuplicateItem", &EditMenu::duplicateClick);

    UndoItem->setIcon(themeIcon("edit-undo"));
    RedoItem->setIcon(themeIcon("edit-redo"));
    CutItem->setIcon(themeIcon("edit-cut"));
    CopyItem->setIcon(themeIcon("edit-copy"));
    PasteItem->setIcon(themeIcon("edit-paste"));
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    CutItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    CopyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Strg+D stays with printing.
    DuplicateItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // The loop also covers the separator action, which has no shortcut.
    for (QAction *a : menu->actions()) {
        // The shortcuts belong to the editor: elsewhere the keys keep their usual meaning.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // An action's shortcut only fires from a widget the action is added to, so this line is
        // what lets the keys reach the editor area.
        editorArea_->addAction(a);
    }
    // The hidden key field is a text field, which would take these keys for itself.
    keyField->installEventFilter(this);

    connect(menu, &QMenu::aboutToShow, this, [this] {
        updateActions();
        updatePasteItem();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditMenu::updatePasteItem);
    // Assignment replaces any callback the history already held. From now on, every history change
    // refreshes the undo/redo captions and the enabling of cut, copy and duplicate.
    history_.changed = [this] { updateActions(); };
    updateActions();
    updatePasteItem();
}

// Creates one menu action with the caption as text and the hint as status tip, and connects its
// trigger to the given member command. The action is returned so the constructor can keep it in a
// field.
QAction *EditMenu::item(const QString &caption, const QString &hint, const char *name, void (EditMenu::*command)())
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    connect(a, &QAction::triggered, this, command);
    return a;
}

bool EditMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ShortcutOverride to the focused widget before it looks up shortcuts. A line edit
    // accepts it for keys such as Ctrl+C or Ctrl+Z and would then handle them as typing. Ignoring
    // it here, and stopping it from reaching the field, lets the matching action's shortcut run
    // instead.
    if (event->type() == QEvent::ShortcutOverride) {
        // keyCombination carries the modifiers, so Ctrl+Shift+Z builds the same sequence as the
        // second entry in RedoItem's shortcut list and matches it.
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *a : menu->actions())
            if (a->shortcuts().contains(pressed)) {
                event->ignore();   // not overridden: the shortcut runs
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

// Valid slots run from 1 to SlotCount inclusive. A CurrentElement of 0, a negative one or one past
// SlotCount gives false, as does a slot whose Kind is zero or less.
bool EditMenu::hasCurrentElement() const
{
    const int32_t slot = doc_.CurrentElement;
    return slot >= 1 && slot <= ElementPool::SlotCount && doc_.pool[slot].Kind > 0;
}

void EditMenu::updateActions()
{
    const bool canUndo = history_.canUndo();
    const bool canRedo = history_.canRedo();
    UndoItem->setEnabled(canUndo);
    UndoItem->setText(canUndo ? QStringLiteral("&Rückgängig: ") + history_.undoName() : QStringLiteral("&Rückgängig"));
    RedoItem->setEnabled(canRedo);
    RedoItem->setText(canRedo ? QStringLiteral("&Wiederholen: ") + history_.redoName() : QStringLiteral("&Wiederholen"));
    // While the history reports an open step, cut, copy and duplicate stay disabled even if an
    // element is current.
    const bool element = hasCurrentElement() && !history_.stepOpen();
    CutItem->setEnabled(element);
    CopyItem->setEnabled(element);
    DuplicateItem->setEnabled(element);
}

// The clipboard may change from outside the application, so this runs both on dataChanged and when
// the menu opens.
void EditMenu::updatePasteItem()
{
    PasteItem->setEnabled(holdsElement(QGuiApplication::clipboard()->mimeData()));
}

// Views are repainted only when undo reports that it did something; the same holds for redo below.
void EditMenu::undoClick()
{
    if (history_.undo())
        inputs_.repaintViews();
}

void EditMenu::redoClick()
{
    if (history_.redo())
        inputs_.repaintViews();
}

// Copy leaves the document unchanged, so it opens no EditStep and asks for no repaint. The element
// is serialised with the current render inputs and the first ticket number.
void EditMenu::copyClick()
{
    if (!hasCurrentElement())
        return;
    QGuiApplication::clipboard()->setMimeData(
        elementMimeData(doc_, doc_.CurrentElement, inputs_.renderInputs(), inputs_.firstTicketNumber()));
}

void EditMenu::cutClick()
{
    if (!hasCurrentElement())
        return;
    // Copying happens before removal, while the element still exists in the pool.
    copyClick();
    {
        // The step's scope ends at the closing brace, before the repaint, so the repaint runs with
        // the step closed.
        EditStep step(&history_, StepName::Cut);
        removeElement(doc_, doc_.CurrentElement);
    }
    inputs_.repaintViews();
}

void EditMenu::pasteClick()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!holdsElement(data))
        return;
    const QByteArray bytes = data->data(ElementMimeType);
    {
        EditStep step(&history_, StepName::Paste);
        // When pasteElement returns 0, the function returns without a repaint; the EditStep's
        // scope still ends on that return.
        if (pasteElement(doc_, bytes) == 0)
            return;
    }
    inputs_.repaintViews();
}

void EditMenu::duplicateClick()
{
    if (!hasCurrentElement())
        return;
    {
        EditStep step(&history_, StepName::Duplicate);
        // As with paste, a result of 0 returns before the repaint, leaving the step's scope
        // through the return.
        if (duplicateElement(doc_, doc_.CurrentElement) == 0)
            return;
    }
    inputs_.repaintViews();
}
