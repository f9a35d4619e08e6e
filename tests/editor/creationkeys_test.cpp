/*
 * Checks how the editor creates elements from its tools and how its keys select and delete them.
 * createElement is driven directly for the sizes and defaults of each kind and for images read
 * through a chooser; EditorController is driven by mouse and key events against a FakeSurfaceView.
 * ScriptedPrompts records every message shown and answers with the button given by answer, so each
 * test can check whether a message came and what it said.
 */
#include "core/cp1252.h"
#include "core/document.h"
#include "editor/edithistory.h"
#include "editor/editorcontroller.h"
#include "editor/editorkeys.h"
#include "editor/elementcreation.h"
#include "render/raster.h"
#include "tests/editor/fakesurfaceview.h"
#include "tests/support/testsupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
int create(Document &doc, EditorTool tool, int x, int y, const ImageChooser &chooser = {})
{
    // Creation uses the default font and 96 dpi; the chooser only matters for the image tool.
    return createElement(doc, tool, x, y, CreationFont{}, 96, chooser);
}
}

TEST(ElementCreation, SizesAndFieldsOfEachKind)
{
    Document doc;
    Tobs &reused = doc.pool[1];
    reused.Rotation = 1;     // left by a deleted element
    reused.LineWidth = 7;
    reused.Text = "alt";
    reused.Color = 0x123456;
    struct Case { EditorTool tool; int32_t kind, width, height; };
    const Case cases[] = {
        {EditorTool::Figure, KindFigure, 10400, 10400},
        {EditorTool::Text, KindText, 10400, 10400},
        {EditorTool::Barcode, KindBarcode, 20800, 6240},
    };
    int expectedSlot = 1;
    for (const Case &c : cases) {
        // Each creation takes the first free slot, so the three kinds land in slots 1, 2 and 3 and
        // each becomes the current element.
        const int slot = create(doc, c.tool, 100, 50);
        ASSERT_EQ(slot, expectedSlot++);
        const Tobs &e = doc.pool[slot];
        EXPECT_EQ(e.Kind, c.kind);
        EXPECT_EQ(doc.CurrentElement, slot);
        // The click at (100, 50) screen pixels is stored ×208 as 20800 and 10400; figures and
        // texts are 50 × 50 pixels, barcodes 100 × 30.
        EXPECT_EQ(e.Left, 20800);
        EXPECT_EQ(e.Top, 10400);
        EXPECT_EQ(e.Width, c.width);
        EXPECT_EQ(e.Height, c.height);
        EXPECT_EQ(e.KeepAspect, 1);
        EXPECT_EQ(e.Shape, 3);
        EXPECT_EQ(e.Color, 0);
        EXPECT_TRUE(e.Text.isEmpty());
        EXPECT_EQ(e.FontName, QByteArray("Times New Roman"));
        EXPECT_EQ(e.FontHeight, -16);
        EXPECT_EQ(e.FontSize, 12);
        EXPECT_EQ(e.EffectDX, 5);
    }
    // Attributes the creation does not set start from the element defaults,
    // whatever a deleted element left in the slot.
    EXPECT_EQ(reused.Rotation, 0);
    EXPECT_EQ(reused.LineWidth, 0);
}

TEST(ElementCreation, ImagesTakeThePictureSizeAndReportUnreadableFiles)
{
    TestFolder folder;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(folder.file("bild.bmp"), "BMP"));
    ScriptedPrompts prompts;
    Document doc;

    // Cancelled: nothing, no message.
    EXPECT_EQ(create(doc, EditorTool::Image, 10, 10, [] { return QString(); }), 0);
    EXPECT_TRUE(prompts.seen().empty());

    // 200 × 100 image pixels at 96 dpi: 100 × 50 screen pixels at the initial zoom.
    const QString path = folder.file("bild.bmp");
    const int slot = create(doc, EditorTool::Image, 10, 20, [&] { return path; });
    ASSERT_EQ(slot, 1);
    const Tobs &e = doc.pool[1];
    EXPECT_EQ(e.Kind, KindImage);
    EXPECT_EQ(e.Width, 20800);
    EXPECT_EQ(e.Height, 10400);
    // The image path is kept in Text as CP1252 bytes, and the picture at its own 200 pixels.
    EXPECT_EQ(fromCp1252(e.Text), path);
    EXPECT_EQ(DibWidth(e.Dib), 200);

    // Unreadable: the message with the error icon and no caption; the slot stays free.
    prompts.answer(MsgOk);
    EXPECT_EQ(create(doc, EditorTool::Image, 10, 20, [&] { return folder.file("fehlt.bmp"); }), 0);
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Konnte Bild (") + folder.file("fehlt.bmp") + QStringLiteral(") nicht Laden."));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Error);
    EXPECT_TRUE(prompts.last().caption.isEmpty());
    EXPECT_EQ(doc.pool[2].Kind, KindFree);
    EXPECT_EQ(DibWidth(doc.pool[2].Dib), 0);
    // The failed creation leaves the earlier selection in place.
    EXPECT_EQ(doc.CurrentElement, 1);
}

TEST(ElementCreation, AFullPoolRefusesWithAMessage)
{
    ScriptedPrompts prompts;
    Document doc;
    for (int i = 1; i <= ElementPool::SlotCount; ++i)
        doc.pool[i].Kind = KindFigure;
    // The controller sees a pool in which every counted slot is taken.
    FakeSurfaceView view(doc);
    EditorController editor(doc, view);

    editor.mouseDown(EditorButton::Left, 5, 5);   // the pointer asks nothing
    editor.mouseUp(EditorButton::Left, 5, 5);
    EXPECT_TRUE(prompts.seen().empty());

    editor.setTool(EditorTool::Figure);
    // The answer is queued before the click that shows the message.
    prompts.answer(MsgOk);
    editor.mouseDown(EditorButton::Left, 5, 5);
    editor.mouseUp(EditorButton::Left, 5, 5);
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Es wurden zuviele Objekte erstellt!"));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Fehler: Kein freies Objekt mehr"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Information);
    EXPECT_EQ(doc.pool[ElementPool::LastSlot].Kind, KindFree);
    // The creation tool stays active after the refusal.
    EXPECT_EQ(editor.state.tool, EditorTool::Figure);
}

TEST(ElementCreation, AClickWithACreationToolCreatesAndReturnsToThePointer)
{
    Document doc;
    FakeSurfaceView view(doc);
    EditorController editor(doc, view);
    EditHistory history(doc);
    editor.history = &history;
    editor.setTool(EditorTool::Figure);
    // The view is set to show the tool so the test can see it switched back.
    view.shownTool = EditorTool::Figure;
    editor.mouseDown(EditorButton::Left, 100, 50);
    EXPECT_EQ(doc.pool[1].Kind, KindFree);   // created on the release
    editor.mouseUp(EditorButton::Left, 100, 50);
    EXPECT_EQ(doc.pool[1].Kind, KindFigure);
    EXPECT_EQ(doc.CurrentElement, 1);
    EXPECT_EQ(editor.state.tool, EditorTool::Pointer);
    EXPECT_EQ(view.shownTool, EditorTool::Pointer);
    // One creation is one undo step.
    EXPECT_EQ(history.undoCount(), 1);

    // A cancelled picture leaves the "Bild" tool active and changes nothing.
    editor.setTool(EditorTool::Image);
    editor.chooseImage = [] { return QString(); };
    // The image tool asks for the picture on the release alone; cancelling keeps the tool and
    // records no step.
    editor.mouseUp(EditorButton::Left, 10, 10);
    EXPECT_EQ(editor.state.tool, EditorTool::Image);
    EXPECT_EQ(history.undoCount(), 1);
}

TEST(EditorKeys, ArrowsStepUpwardThroughTheSlotsAndWrap)
{
    Document doc;
    FakeSurfaceView view(doc);
    EditorController editor(doc, view);
    editor.keyDown(EditorKey::Up);   // nothing without a current element
    EXPECT_EQ(doc.CurrentElement, 0);
    // Nothing is repainted when there is nothing to select.
    EXPECT_EQ(view.paints, 0);

    doc.pool[5].Kind = KindText;
    doc.CurrentElement = 5;
    editor.keyDown(EditorKey::Down);   // a single element stays selected
    EXPECT_EQ(doc.CurrentElement, 5);

    doc.pool[9].Kind = KindFigure;
    doc.CurrentElement = 9;
    editor.keyDown(EditorKey::Up);
    // Upward moves to the next occupied slot above and wraps round, so with slots 5 and 9 both
    // arrows alternate between them.
    EXPECT_EQ(doc.CurrentElement, 5);
    editor.keyDown(EditorKey::Down);
    EXPECT_EQ(doc.CurrentElement, 9);
    editor.keyDown(EditorKey::Other);
    EXPECT_EQ(doc.CurrentElement, 9);

    doc.pool[10000].Kind = KindBarcode;
    doc.CurrentElement = 10000;
    // From slot 10000 the search wraps round to the lowest occupied slot, 5.
    EXPECT_EQ(nextElementUpward(doc), 5);
}

TEST(EditorKeys, DeleteAsksFirstAndFreesTheSlot)
{
    ScriptedPrompts prompts;
    Document doc;
    FakeSurfaceView view(doc);
    EditorController editor(doc, view);
    editor.keyDown(EditorKey::Delete);   // no current element: nothing asked
    EXPECT_TRUE(prompts.seen().empty());

    Tobs &e = doc.pool[3];
    e.Kind = KindFigure;
    e.Shape = 4;
    doc.CurrentElement = 3;
    // Answering No keeps the element.
    prompts.answer(MsgNo);
    editor.keyDown(EditorKey::Delete);
    EXPECT_EQ(e.Kind, KindFigure);
    ASSERT_EQ(prompts.seen().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Element löschen"));
    EXPECT_EQ(prompts.last().text, QStringLiteral("Wollen Sie das Element löschen?"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);
    EXPECT_EQ(prompts.last().buttons, MsgYes | MsgNo);

    prompts.answer(MsgYes);
    editor.keyDown(EditorKey::Delete);
    EXPECT_EQ(e.Kind, KindFree);
    EXPECT_EQ(e.Shape, 4);   // the slot keeps its other fields
    // Deleting clears the selection.
    EXPECT_EQ(doc.CurrentElement, 0);
}
