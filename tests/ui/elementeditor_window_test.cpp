// The element commands in the real main window: the editor page's menus,
// property pages, "Hintergrund" button, "Bild" tool and double click.
#include "core/document.h"
#include "tests/support/testpictures.h"
#include "tests/support/testsupport.h"
#include "tests/ui/scripteddialogs.h"
#include "ui/BMPOpenFUnit.h"
#include "ui/EditorPage.h"
#include "ui/ElementEditor.h"
#include "ui/Sdimain.h"
#include "ui/bkgndunit.h"
#include "ui/txtFunit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Sends one synthetic mouse event straight to the widget, so its handler has already run when this
// returns. A release reports no buttons still held; any other type reports the pressed button as
// held, as a real mouse would.
void press(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Builds a dialog step for the picture open dialog. The step types the name, clicks "OpenBtn" and
// returns whatever result that click left on the dialog. The lambda keeps the raw pointer, so the
// name must outlive the step; the string literals passed here do.
ScriptedDialogs::Step typeName(const char *name)
{
    return [name](QDialog &d) {
        auto &open = dynamic_cast<TBMPOpenForm &>(d);
        open.FileNameEdit->setText(QString::fromLatin1(name));
        QTest::mouseClick(open.findChild<QPushButton *>("OpenBtn"), Qt::LeftButton);
        return d.result();
    };
}
}

class ElementEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 30 by 20 picture is what the "Bild" tool and the background form open by name in the
        // last test.
        ASSERT_TRUE(writePatternBmp(folder.file("bild.bmp"), 30, 20));
        dialogs.then([](QDialog &) { return int(QDialog::Accepted); });   // ticket type at start-up
        window.resize(1000, 720);
        window.show();
        window.FormActivate();
        // FormActivate starts the start-up work. The wait on StartupNewDone ensures the default
        // layout, with its text in slot 4 and its barcode in slot 9, exists before any click.
        ASSERT_TRUE(waitUntil([&] { return window.StartupNewDone; }));
        window.pages()->setCurrentWidget(page);
        // The wait keeps clicks from being sent before the paint box is shown and the viewport has
        // been laid out wider than 100 pixels.
        ASSERT_TRUE(waitUntil([&] { return page->PaintBox1->isVisible() && page->ScrollBox1->viewport()->width() > 100; }));
    }

    // Lists the titles of the panel pages now shown, in tab order, so a test can compare the whole
    // set at once.
    std::vector<QString> visibleTabs() const
    {
        std::vector<QString> tabs;
        for (int i = 0; i < page->PageControl3->count(); ++i)
            if (page->PageControl3->isTabVisible(i))
                tabs.push_back(page->PageControl3->tabText(i));
        return tabs;
    }

    // Scrolls so that the element's top-left corner is visible; returns a point just inside it.
    QPoint onElement(int slot)
    {
        const Tobs &e = doc.pool[slot];
        page->ScrollBox1->horizontalScrollBar()->setValue(e.PxLeft() - 50);
        page->ScrollBox1->verticalScrollBar()->setValue(e.PxTop() - 50);
        // The point is in paint box coordinates, which scrolling does not shift; the scroll bars
        // only bring that spot on screen.
        return QPoint(e.PxLeft() + 5, e.PxTop() + 5);
    }

    // Element menu items are looked up by object name in the element editor's own popup menu.
    QAction *action(const char *name) { return window.elementEditor()->PopupMenu1->findChild<QAction *>(QLatin1String(name)); }

    TestFolder folder;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    // Members are built in declaration order. The scripted prompts and dialogs exist before the
    // window starts, and page and doc, taken from the window, must stay declared after it.
    TSDIAppForm window;
    EditorPage *page = window.editorPage();
    Document &doc = window.document();
};

TEST_F(ElementEditorWindowTest, RightClickMenuAndPanelFollowTheElement)
{
    const QPoint onText = onElement(4);   // a text of the default layout
    // A right press both selects the element under the cursor and opens the page's popup menu.
    press(page->PaintBox1, QEvent::MouseButtonPress, onText, Qt::RightButton);
    ASSERT_EQ(doc.CurrentElement, 4);
    ASSERT_TRUE(page->PopupMenu1->isVisible());
    EXPECT_EQ(page->PopupMenu1->actions().first()->text(), QStringLiteral("&Löschen..."));
    EXPECT_TRUE(action("SchriftartM")->isEnabled());
    EXPECT_FALSE(action("KreisM")->isEnabled());
    EXPECT_EQ(visibleTabs(), (std::vector<QString>{"Text", "Allgemein"}));
    page->PopupMenu1->hide();

    // Nachvorne1 moves the element into slot ElementPool::SlotCount, which becomes current, and
    // frees slot 4.
    action("Nachvorne1")->trigger();
    EXPECT_EQ(doc.CurrentElement, ElementPool::SlotCount);
    EXPECT_EQ(doc.pool[4].Kind, KindFree) << "slot 10000 was free";

    // The barcode of the default layout shows its content choice and "Allgemein".
    press(page->PaintBox1, QEvent::MouseButtonPress, onElement(9), Qt::RightButton);
    page->PopupMenu1->hide();
    EXPECT_EQ(doc.CurrentElement, 9);
    EXPECT_EQ(visibleTabs(), (std::vector<QString>{"Barcode", "Allgemein"}));
}

TEST_F(ElementEditorWindowTest, DoubleClickOnATextOpensTheTextDialog)
{
    const QPoint onText = onElement(4);
    // Press and release select the text first; the double click then opens the text dialog for the
    // current element.
    press(page->PaintBox1, QEvent::MouseButtonPress, onText);
    press(page->PaintBox1, QEvent::MouseButtonRelease, onText);
    ASSERT_EQ(doc.CurrentElement, 4);
    dialogs.then([](QDialog &d) {
        // The step replaces the memo's contents; the stored text shows the line break kept as a
        // carriage return.
        dynamic_cast<TTxtForm &>(d).Memo1->setPlainText(QStringLiteral("Neu\n[Ort]"));
        return int(QDialog::Accepted);
    });
    press(page->PaintBox1, QEvent::MouseButtonDblClick, onText);
    EXPECT_EQ(doc.pool[4].Text, QByteArray("Neu\r[Ort]"));
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ElementEditorWindowTest, PictureToolAndBackgroundButtonUseTheDialogs)
{
    // The new picture lands in whatever slot was the first free one before the tool was used.
    const int32_t before = doc.pool.firstFreeSlot();
    // With both scroll bars at zero, the point (40, 40) lies in the visible top-left of the page.
    QTest::mouseClick(page->SpeedItem10, Qt::LeftButton);
    page->ScrollBox1->horizontalScrollBar()->setValue(0);
    page->ScrollBox1->verticalScrollBar()->setValue(0);
    dialogs.then(typeName("bild.bmp"));
    press(page->PaintBox1, QEvent::MouseButtonPress, QPoint(40, 40));
    press(page->PaintBox1, QEvent::MouseButtonRelease, QPoint(40, 40));
    // Placing a picture opens the open dialog, which typeName answers; the element keeps the typed
    // name as its text.
    ASSERT_EQ(doc.pool[before].Kind, KindImage);
    EXPECT_EQ(doc.pool[before].Text, QByteArray("bild.bmp"));
    EXPECT_EQ(visibleTabs(), (std::vector<QString>{"Bild", "Allgemein"}));

    ASSERT_TRUE(page->BackgroundBtn->isEnabled());
    Tbkgndform &form = *window.elementEditor()->bkgndform;
    // Answers the first dialog the background button opens. It shows the background form, queues a
    // step for the open dialog that OpenBtn starts, picks tiling and confirms with BackBtn.
    dialogs.then([&](QDialog &d) {
        form.show();
        dialogs.then(typeName("bild.bmp"));
        QTest::mouseClick(form.OpenBtn, Qt::LeftButton);
        form.TileRadio->setChecked(true);
        QTest::mouseClick(form.BackBtn, Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(page->BackgroundBtn, Qt::LeftButton);
    // The tiling radio ends as BackgroundMode 3, and the opened name becomes BackgroundFile.
    EXPECT_EQ(doc.BackgroundMode, 3);
    EXPECT_EQ(doc.BackgroundFile, QByteArray("bild.bmp"));

    // The same form is reached from the main window's "Hintergrundbild1" item, which must be
    // enabled at this point.
    QAction *menuItem = window.findChild<QAction *>("Hintergrundbild1");
    ASSERT_TRUE(menuItem && menuItem->isEnabled());
    // NoneBtn's choice takes effect even though the form is rejected right after, leaving
    // BackgroundMode at -1.
    dialogs.then([&](QDialog &d) {
        QTest::mouseClick(form.NoneBtn, Qt::LeftButton);
        form.reject();
        return d.result();
    });
    menuItem->trigger();
    EXPECT_EQ(doc.BackgroundMode, -1);
    EXPECT_EQ(dialogs.pending(), 0u);
}
