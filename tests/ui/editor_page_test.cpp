/*
 * Checks the editor page of the main window through the same synthetic input a user gives it: the
 * default layout of a new card, drawing, moving, resizing, saving and reopening elements, the
 * magnifier, the context menus, key and double-click handling, and the layout of the side panels.
 * Each test starts a whole window with every modal dialog accepted, waits for the start-up card
 * and scrolls to the origin. Element geometry is compared as Box lists taken from the occupied
 * slots, and pixel distances become document units through the current scale.
 */
#include "core/designfile.h"
#include "tests/support/testsupport.h"
#include "ui/EditorPage.h"
#include "ui/Sdimain.h"
#include "ui/modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Press and move report the given button held, and release holds none; a move names no changing
// button, so a move after a press is a drag.
void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void click(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, at, button);
    mouse(w, QEvent::MouseButtonRelease, at, button);
}
// Press, one move halfway, one move to the end, release: a drag with one intermediate position.
void dragTo(QWidget *w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, (from + to) / 2);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

struct Box {
    int32_t kind, left, top, width, height;
    // The defaulted comparison goes member by member over all five fields.
    bool operator==(const Box &) const = default;
};
// Walks slots 1 through SlotCount and keeps those with a positive Kind, in slot order, so two
// documents compare equal only when the same slots hold the same geometry.
std::vector<Box> elements(const Document &doc)
{
    std::vector<Box> out;
    for (int i = 1; i <= ElementPool::SlotCount; ++i)
        if (doc.pool[i].Kind > 0)
            out.push_back({doc.pool[i].Kind, doc.pool[i].Left, doc.pool[i].Top, doc.pool[i].Width, doc.pool[i].Height});
    return out;
}
}

class EditorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Accepts every modal dialog, so the start-up type dialog does not block the test.
        previousHook = setModalHook([](QDialog &) { return int(QDialog::Accepted); });
        window.resize(1000, 720);
        window.show();
        // The start-up step: the type dialog (accepted) and the default layout.
        window.FormActivate();
        ASSERT_TRUE(waitUntil([&] { return window.StartupNewDone; }));
        window.pages()->setCurrentWidget(page);
        // The tests click fixed pixels, so the surface must be shown and the scroll area wider
        // than 100 pixels before they run.
        ASSERT_TRUE(waitUntil([&] { return page->PaintBox1->isVisible() && page->ScrollBox1->viewport()->width() > 100; }));
        page->ScrollBox1->horizontalScrollBar()->setValue(0);
        page->ScrollBox1->verticalScrollBar()->setValue(0);
    }
    void TearDown() override { setModalHook(previousHook); }

    // Surface pixels to DocUnits at the current scale.
    int32_t units(int px) const { return int32_t(px * doc.scale.DocUnitsPerPixel); }

    TestFolder folder;
    ScriptedPrompts prompts;
    ModalHook previousHook;
    TSDIAppForm window;
    EditorPage *page = window.editorPage();
    Document &doc = window.document();
};

TEST_F(EditorPageTest, ANewCardStartsFromTheDefaultLayout)
{
    // Nine elements with the barcode in slot 9; in the next test the first drawn element takes
    // slot 10.
    EXPECT_EQ(elements(doc).size(), 9u);
    EXPECT_EQ(doc.pool[9].Kind, KindBarcode);
    EXPECT_EQ(doc.scale.ZoomFactor, 1.0);
    EXPECT_EQ(page->PaintBox1->width(), doc.surfaceWidth());
    // The start-up dialog went through the modal hook, not the prompts, so no prompt was seen.
    EXPECT_TRUE(prompts.seen().empty());
}

TEST_F(EditorPageTest, DrawMoveResizeSaveAndReopen)
{
    QWidget *surface = page->PaintBox1;
    const QPoint rect(60, 40), code(60, 140);
    // SpeedItem1 picks the figure tool for one click; afterwards the pointer tool is active again.
    QTest::mouseClick(page->SpeedItem1, Qt::LeftButton);
    click(surface, rect);
    ASSERT_EQ(doc.pool[10].Kind, KindFigure);
    EXPECT_TRUE(page->SpeedItem3->isChecked());   // back to "Zeiger"
    // units converts with the current scale and truncates; a new figure is 50 pixels wide.
    EXPECT_EQ(doc.pool[10].Width, units(50));
    // The editor paint shows the new black rectangle.
    const QPoint inBuffer = rect + QPoint(25, 25) - page->editorBufferOrigin();
    EXPECT_EQ(page->editorBuffer().pixel(inBuffer), qRgb(0, 0, 0));

    QTest::mouseClick(page->BarcodeBtn, Qt::LeftButton);
    click(surface, code);
    ASSERT_EQ(doc.pool[11].Kind, KindBarcode);
    EXPECT_EQ(doc.CurrentElement, 11);

    // Select the rectangle, then move it by (30, 20) pixels.
    click(surface, rect + QPoint(10, 10));
    EXPECT_EQ(doc.CurrentElement, 10);
    // The new position is the old pixel position plus the drag, (90, 60), converted with units,
    // not an offset added in units.
    dragTo(surface, rect + QPoint(10, 10), rect + QPoint(40, 30));
    EXPECT_EQ(doc.pool[10].Left, units(rect.x() + 30));
    EXPECT_EQ(doc.pool[10].Top, units(rect.y() + 20));

    // Select the barcode and pull its bottom-right handle.
    click(surface, code + QPoint(5, 5));
    // The press at +(100, 30) is on the bottom-right handle, so a new barcode is 100 by 30 pixels;
    // the release at +(150, 60) gives the new sizes.
    dragTo(surface, code + QPoint(100, 30), code + QPoint(150, 60));
    EXPECT_EQ(doc.pool[11].Width, units(150));
    EXPECT_EQ(doc.pool[11].Height, units(60));

    prompts.chooseFile(folder.file("karte.etr"));
    QTest::mouseClick(page->SaveFileBtn, Qt::LeftButton);
    ASSERT_TRUE(folder.exists("karte.etr"));
    const std::vector<Box> designed = elements(doc);
    ASSERT_EQ(designed.size(), 11u);

    Document reread;
    // Reading the saved file directly and reopening it in the window must both give the same Box
    // list.
    ASSERT_TRUE(readDesign(folder.read("karte.etr"), reread, folder.path()).ok());
    EXPECT_EQ(elements(reread), designed);
    prompts.answer(MsgNo);   // save first? No
    window.OpenItNow(folder.file("karte.etr"));
    EXPECT_EQ(elements(doc), designed);
}

TEST_F(EditorPageTest, MagnifierZoomsAndRecentresInTheScrollArea)
{
    QTest::mouseClick(page->SpeedZoom, Qt::LeftButton);
    const QPoint at(601, 301);
    click(page->PaintBox1, at);
    // One magnifier click at (601, 301) sets the scale to about 138.67 units per pixel, and the
    // surface widens to match.
    EXPECT_NEAR(doc.scale.DocUnitsPerPixel, 138.67, 0.005);
    EXPECT_EQ(page->PaintBox1->width(), doc.surfaceWidth());
    QScrollBar *h = page->ScrollBox1->horizontalScrollBar();
    QScrollBar *v = page->ScrollBox1->verticalScrollBar();
    // (601, 301) lies at (901, 451) now; the scroll area limits to what it can scroll.
    EXPECT_EQ(h->value(), std::min(901 - page->ScrollBox1->width() / 2, h->maximum()));
    EXPECT_EQ(v->value(), std::min(451 - page->ScrollBox1->height() / 2, v->maximum()));
    EXPECT_TRUE(page->SpeedZoom->isChecked());
    // The tool stays checked, and a right press goes back to 208 units per pixel.
    mouse(page->PaintBox1, QEvent::MouseButtonPress, at, Qt::RightButton);
    EXPECT_EQ(doc.scale.DocUnitsPerPixel, 208.0);
}

TEST_F(EditorPageTest, MenusKeysAndDoubleClick)
{
    QWidget *surface = page->PaintBox1;
    // Each menu gets one entry, so it has something to show.
    page->PopupMenu1->addAction(QStringLiteral("x"));
    page->PBoxPopup->addAction(QStringLiteral("y"));
    int menuSlot = -1, edited = 0;
    QObject::connect(page, &EditorPage::elementMenuAboutToShow, [&](int slot) { menuSlot = slot; });
    QObject::connect(page, &EditorPage::textEditRequested, [&](int slot) { edited = slot; });

    // A text of the default layout, at its top-left corner plus a little.
    const Tobs &text = doc.pool[4];
    const QPoint onText(text.PxLeft() + 5, text.PxTop() + 5);
    page->ScrollBox1->horizontalScrollBar()->setValue(onText.x() - 50);
    page->ScrollBox1->verticalScrollBar()->setValue(onText.y() - 50);
    // A right press on an element selects it, passes its slot to elementMenuAboutToShow and opens
    // PopupMenu1.
    mouse(surface, QEvent::MouseButtonPress, onText, Qt::RightButton);
    EXPECT_EQ(doc.CurrentElement, 4);
    EXPECT_EQ(menuSlot, 4);
    ASSERT_TRUE(page->PopupMenu1->isVisible());
    // A tall menu is moved up so that it fits on the screen.
    EXPECT_EQ(page->PopupMenu1->pos().x(), surface->mapToGlobal(onText).x());
    EXPECT_LE(page->PopupMenu1->pos().y(), surface->mapToGlobal(onText).y());
    page->PopupMenu1->hide();

    const QPoint empty(onText.x(), onText.y() - 30);   // above the card's texts
    // Above the texts nothing is hit: the selection is cleared and the surface's own menu opens
    // exactly at the press point.
    mouse(surface, QEvent::MouseButtonPress, empty, Qt::RightButton);
    EXPECT_EQ(doc.CurrentElement, 0);
    ASSERT_TRUE(page->PBoxPopup->isVisible());
    EXPECT_EQ(page->PBoxPopup->pos(), surface->mapToGlobal(empty));
    page->PBoxPopup->hide();

    // A click gives the keys to the hidden field; the arrows walk the slots.
    click(surface, onText);
    EXPECT_EQ(window.focusWidget(), page->KeyEdit);
    // The arrows change the current slot while the hidden field stays empty; as asserted, Up from
    // 4 gives 5 and Down then gives 6.
    QTest::keyClick(page->KeyEdit, Qt::Key_Up);
    EXPECT_EQ(doc.CurrentElement, 5);
    QTest::keyClick(page->KeyEdit, Qt::Key_Down);
    EXPECT_EQ(doc.CurrentElement, 6);
    EXPECT_TRUE(page->KeyEdit->text().isEmpty());

    // Double click on a text: the dialog once, and the element does not move.
    click(surface, onText);
    ASSERT_EQ(doc.CurrentElement, 4);
    const int32_t left = text.Left;
    // Press, release, double click, then a move with the button held: the double click requests
    // the text dialog once, and the move after it must not drag the element.
    mouse(surface, QEvent::MouseButtonPress, onText);
    mouse(surface, QEvent::MouseButtonRelease, onText);
    mouse(surface, QEvent::MouseButtonDblClick, onText);
    mouse(surface, QEvent::MouseMove, onText + QPoint(30, 30));
    mouse(surface, QEvent::MouseButtonRelease, onText + QPoint(30, 30));
    EXPECT_EQ(edited, 4);
    // text is a reference into the pool, so this reads the element's current Left.
    EXPECT_EQ(text.Left, left);
}

TEST_F(EditorPageTest, EdgesOfTheEditorAreNotBlackAndPanelLabelsShowInFull)
{
    // Only the frame panel is black: the scroll bars and the workspace keep the
    // window's colours.
    const QColor black(Qt::black);
    EXPECT_NE(page->ScrollBox1->palette().color(QPalette::Dark), black);
    // Besides the palette roles, the rendered bar is grabbed, and its near-black pixels, grey
    // below 16, must cover less than a quarter of it.
    for (QScrollBar *bar : {page->ScrollBox1->horizontalScrollBar(), page->ScrollBox1->verticalScrollBar()}) {
        EXPECT_NE(bar->palette().color(QPalette::Window), black);
        EXPECT_NE(bar->palette().color(QPalette::Button), black);
        const QImage shot = bar->grab().toImage();
        int blackPixels = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                blackPixels += qGray(shot.pixel(x, y)) < 16;
        EXPECT_LT(blackPixels, shot.width() * shot.height() / 4);
    }
    EXPECT_EQ(page->BarcodeBtn->toolTip(), QStringLiteral("Fügt einen Barcode mit der Kartennummer ein"));

    // Every caption of every property page fits at the default window size.
    QTabWidget *tabs = page->PageControl3;
    // Finds a sheet by object name, makes its tab visible and current, and processes events so its
    // layout is done before sizes are read; returns null when the sheet is missing.
    const auto showPage = [&](const char *name) {
        auto *sheet = tabs->findChild<QScrollArea *>(QLatin1String(name));
        EXPECT_NE(sheet, nullptr) << name;
        if (!sheet)
            return sheet;
        tabs->setTabVisible(tabs->indexOf(sheet), true);
        tabs->setCurrentWidget(sheet);
        QApplication::processEvents();
        return sheet;
    };
    for (const char *name : {"FigurSheet", "TextSheet", "BildSheet", "AllgemeinSheet"}) {
        QScrollArea *sheet = showPage(name);
        if (!sheet)
            continue;
        for (QAbstractButton *b : sheet->widget()->findChildren<QAbstractButton *>()) {
            // Each check box or radio button is at least as wide as its size hint and ends inside
            // the viewport, so no caption is cut.
            EXPECT_GE(b->width(), b->sizeHint().width()) << name << ": " << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), sheet->viewport()->width()) << b->text().toStdString();
        }
    }

    // In a window made as low as it goes, the page scrolls instead of cutting
    // or squeezing its last controls.
    window.resize(1000, 200);
    QScrollArea *figures = showPage("FigurSheet");
    ASSERT_NE(figures, nullptr);
    QApplication::processEvents();
    const int needed = figures->widget()->sizeHint().height();
    // Viewport height plus scroll range covers the content's size hint, so every control can be
    // scrolled to; when the viewport is shorter, the bar must be shown.
    EXPECT_GE(figures->viewport()->height() + figures->verticalScrollBar()->maximum(), needed);
    if (figures->viewport()->height() < needed)
        EXPECT_TRUE(figures->verticalScrollBar()->isVisible());
}
