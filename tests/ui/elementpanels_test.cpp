/*
 * Exercises ElementEditor and its ElementPanels outside the main window. A fixture wires the
 * editor to a bare Document, a tab widget for the panel pages, an element menu and an EditHistory,
 * and counts repaints; the repaint callback re-synchronises the panels. Tests select an element by
 * writing its kind into a pool slot and making it current, then check which pages and menu items
 * show. They then drive panel controls and menu actions and read the results back from the
 * element. Colour and font dialogs are answered through ScriptedDialogs and delete questions
 * through ScriptedPrompts, so no test waits on a modal window.
 */
#include "core/document.h"
#include "tests/support/testsupport.h"
#include "tests/ui/scripteddialogs.h"
#include "editor/edithistory.h"
#include "editor/elementcommands.h"
#include "ui/ElementEditor.h"
#include "ui/ElementPanels.h"
#include "ui/standarddialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
class ElementEditorTest : public ::testing::Test {
protected:
    // The repaint callback counts paints and re-synchronises the panels. Every member it and the
    // editor use is declared before editor, so each exists when the editor is built.
    ElementEditorTest()
        : pageControl(new QTabWidget), menu(new QMenu(&window)), backgroundMenu(new QMenu(&window)),
          editor(doc, {&window, pageControl, menu, backgroundMenu}, font, [this] {
              ++paints;
              editor.CheckAllPanelOptions();
          })
    {
        // The tab widget fills the window, so the panel pages get real sizes.
        panels = editor.panels();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(pageControl);
        window.resize(200, 700);
        // Attached after construction, so the steps that commands record land in this test's
        // EditHistory.
        editor.history = &history;
        window.show();
    }

    // Turns a pool slot into an element of the given kind and size, makes it current and syncs the
    // panels. It returns the element, so a test can set more fields and then sync again.
    Tobs &select(int slot, int32_t kind)
    {
        Tobs &e = doc.pool[slot];
        e.Kind = kind;
        e.Width = 20800;
        e.Height = 10400;
        doc.CurrentElement = slot;
        editor.CheckAllPanelOptions();
        return e;
    }

    // An item of the element menu by its object name.
    QAction *action(const char *name) const
    {
        // A missing name is reported with the name itself as the failure message.
        QAction *a = menu->findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    std::vector<QString> visibleTabs() const
    {
        std::vector<QString> tabs;
        for (int i = 0; i < pageControl->count(); ++i)
            if (pageControl->isTabVisible(i))
                tabs.push_back(pageControl->tabText(i));
        return tabs;
    }

    TestFolder folder;
    Document doc;
    QWidget window;
    QTabWidget *pageControl;
    QMenu *menu, *backgroundMenu;
    // The editor keeps its creation font here; the font tests read it back after the dialogs.
    CreationFont font;
    int paints = 0;
    EditHistory history{doc};
    // Built from the members above it, so it must stay declared after them.
    ElementEditor editor;
    ElementPanels *panels = nullptr;
};

using Tabs = std::vector<QString>;

// Radio buttons and check boxes take clicks on their indicator and text only.
void clickIndicator(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}
}

TEST_F(ElementEditorTest, PanelPagesFollowTheSelection)
{
    // With no element current, no page is visible.
    editor.CheckAllPanelOptions();
    EXPECT_EQ(visibleTabs(), Tabs{});
    select(1, KindText).TextAlign = 2;
    // select synced before TextAlign was set, so a second sync is needed for the value 2 to show
    // as RightAlign.
    editor.CheckAllPanelOptions();
    EXPECT_EQ(visibleTabs(), (Tabs{"Text", "Allgemein"}));
    EXPECT_EQ(pageControl->currentWidget(), panels->TextSheet);
    EXPECT_TRUE(panels->RightAlign->isChecked());

    // Switching from a text to a barcode swaps the kind's page and keeps "Allgemein".
    Tobs &barcode = select(2, KindBarcode);
    EXPECT_EQ(visibleTabs(), (Tabs{"Barcode", "Allgemein"})) << "right after a text";
    EXPECT_EQ(pageControl->currentWidget(), panels->BarcodeSheet);
    EXPECT_TRUE(panels->NumberCode128Radio->isChecked());
    // The choice is kept in the element's text, as older versions can read it.
    clickIndicator(panels->CheckedQrRadio);
    EXPECT_EQ(barcode.Text, QByteArray("QR-Code"));
    clickIndicator(panels->CheckedCode128Radio);
    // The expected bytes are split into two literals so the hex escape ends after FC and does not
    // absorb the following f and c, which are hex digits.
    EXPECT_EQ(barcode.Text, QByteArray("Pr\xFC" "fcode"));
    clickIndicator(panels->NumberCode128Radio);
    EXPECT_EQ(barcode.Text, QByteArray("[Barcode]"));

    Tobs &image = select(3, KindImage);
    EXPECT_EQ(visibleTabs(), (Tabs{"Bild", "Allgemein"}));
    // Setting the field alone does not move the check box; only the sync shows KeepAspect 0, and a
    // click then writes 1.
    image.KeepAspect = 0;
    editor.CheckAllPanelOptions();
    EXPECT_FALSE(panels->SVerhCheck->isChecked());
    clickIndicator(panels->SVerhCheck);
    EXPECT_EQ(image.KeepAspect, 1);
}

TEST_F(ElementEditorTest, LinesDisableBorderColourAndFillAndShowingWritesNothing)
{
    Tobs &figure = select(4, KindFigure);
    // With shape 7 and line width 0, the border colour button and the border check are disabled.
    // The spin box shows 1 without writing it back.
    figure.Shape = 7;
    figure.LineWidth = 0;
    editor.CheckAllPanelOptions();
    EXPECT_EQ(visibleTabs(), (Tabs{"Figur", "Allgemein"}));
    EXPECT_TRUE(panels->ShapeRadios[7]->isChecked());
    EXPECT_FALSE(panels->UColorBtn->isEnabled());
    EXPECT_FALSE(panels->BorderCheck->isEnabled());
    EXPECT_EQ(panels->LinieEd->value(), 1);
    EXPECT_EQ(figure.LineWidth, 0) << "synchronising must not change the element";
    // Syncing alone draws nothing: no paint has happened yet.
    EXPECT_EQ(paints, 0);

    // Each control change writes the element and paints. Shape 2 re-enables the border colour
    // through the sync inside that paint.
    clickIndicator(panels->ShapeRadios[2]);
    EXPECT_EQ(figure.Shape, 2);
    EXPECT_TRUE(panels->UColorBtn->isEnabled()) << "the paint after the change enables them again";
    // The filled-border check writes FillMode 2.
    clickIndicator(panels->FilledBorderCheck);
    EXPECT_EQ(figure.FillMode, 2);
    panels->LinieEd->setValue(7);
    EXPECT_EQ(figure.LineWidth, 7);
    // Front1Btn moves the element into slot ElementPool::SlotCount, which becomes current and
    // keeps line width 7.
    QTest::mouseClick(panels->Front1Btn, Qt::LeftButton);
    EXPECT_EQ(doc.CurrentElement, ElementPool::SlotCount);
    EXPECT_EQ(doc.pool[ElementPool::SlotCount].LineWidth, 7);
    // At least one paint per change: shape, fill, line width and the move.
    EXPECT_GE(paints, 4);
}

TEST_F(ElementEditorTest, ElementMenuItemsFollowTheKindAndTheShapeCheck)
{
    Tobs &figure = select(5, KindFigure);
    // prepareElementMenu reads the current element. Shape 8 checks Lnieschrghoch1, and a figure
    // enables colour but not font or rotation.
    figure.Shape = 8;
    editor.prepareElementMenu();
    EXPECT_TRUE(action("Lnieschrghoch1")->isChecked());
    EXPECT_TRUE(action("FarbeM")->isEnabled());
    EXPECT_FALSE(action("SchriftartM")->isEnabled());
    EXPECT_FALSE(action("Nachlinksrotieren1")->isEnabled());
    figure.Shape = 3;
    editor.prepareElementMenu();
    // Of the ten shape items, only RechteckM, the one matching Shape 3, is checked.
    for (const char *name : {"KreisM", "EllipseM", "QuadratM", "RechteckM", "Rund1M", "Rund2M",
                             "Liniehorizontal1", "Linievertikal1", "Lnieschrghoch1", "Linieschrgrunter1"})
        EXPECT_EQ(action(name)->isChecked(), QByteArray(name) == "RechteckM") << name;
    EXPECT_EQ(action("RechteckM")->text(), QStringLiteral("&Rechteck"));
    EXPECT_EQ(action("KreisM")->statusTip(), QStringLiteral("Das Objekt ist ein Kreis"));
    // Triggering a shape item writes its shape number, here 1 for EllipseM.
    action("EllipseM")->trigger();
    EXPECT_EQ(figure.Shape, 1);

    Tobs &text = select(6, KindText);
    text.TextAlign = 1;
    // For a text, TextAlign 1 checks Zentriert1. The font item is enabled, while shape and
    // transparency items are disabled.
    editor.prepareElementMenu();
    EXPECT_TRUE(action("Zentriert1")->isChecked());
    EXPECT_FALSE(action("Linksbnig1")->isChecked());
    EXPECT_TRUE(action("SchriftartM")->isEnabled());
    EXPECT_FALSE(action("KreisM")->isEnabled());
    EXPECT_FALSE(action("Transparenz1")->isEnabled());
    // Rechtsbndig1 writes TextAlign 2.
    action("Rechtsbndig1")->trigger();
    EXPECT_EQ(text.TextAlign, 2);
}

TEST_F(ElementEditorTest, ColourDialogIsPresetAndCancelChangesNothing)
{
    Tobs &figure = select(1, KindFigure);
    // Colours are stored with red in the low byte: 0x00336699 opens the dialog on red 0x99, green
    // 0x66 and blue 0x33.
    figure.Color = 0x00336699;
    ScriptedDialogs dialogs;
    QColor preset;
    dialogs.then([&](QDialog &d) {
        auto &c = dynamic_cast<QColorDialog &>(d);
        preset = c.currentColor();
        c.setCurrentColor(QColor(1, 2, 3));
        // Changing the colour and then rejecting leaves the element as it was.
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(panels->ColorBtn, Qt::LeftButton);
    EXPECT_EQ(preset, QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(figure.Color, 0x00336699);

    dialogs.then([&](QDialog &d) {
        dynamic_cast<QColorDialog &>(d).setCurrentColor(QColor(1, 2, 3));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(panels->UColorBtn, Qt::LeftButton);
    // Accepting (1, 2, 3) through UColorBtn stores 0x00030201 in LineColor.
    EXPECT_EQ(figure.LineColor, 0x00030201);
    EXPECT_EQ(dialogs.pending(), 0u);
    // Only the accepted change became an undo step, named BorderColor.
    EXPECT_EQ(history.undoCount(), 1) << "a cancelled dialog is no change";
    EXPECT_EQ(history.undoName(), StepName::BorderColor);
}

TEST_F(ElementEditorTest, FontDialogTakesTheSizeWhereHeightDisagreesAndKeepsItsFont)
{
    Tobs &text = select(1, KindText);
    text.FontName = "DejaVu Sans";
    text.FontSize = 30;
    // Size 30 and height -8 disagree; the dialog opens on the size, and FontStyle 2 shows as
    // italic.
    text.FontHeight = -8;
    text.FontStyle = 2;
    text.Color = 0x0000FF;
    ScriptedDialogs dialogs;
    QFont preset;
    dialogs.then([&](QDialog &d) {
        auto &f = dynamic_cast<QFontDialog &>(d);
        preset = f.currentFont();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(panels->FontBtn, Qt::LeftButton);
    EXPECT_EQ(preset.pointSize(), 30);
    EXPECT_TRUE(preset.italic());
    EXPECT_EQ(text.FontHeight, -8) << "cancelled";
    // The height -40 is the size 30 times four thirds, negated.
    EXPECT_EQ(font.size, 30) << "the dialog keeps the preset font";
    EXPECT_EQ(font.height, -40);

    dialogs.then([&](QDialog &d) {
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(18);
        chosen.setBold(true);
        chosen.setUnderline(true);
        dynamic_cast<QFontDialog &>(d).setCurrentFont(chosen);
        return int(QDialog::Accepted);
    });
    // The font menu item opens the same dialog. Accepting 18-point bold underlined gives
    // FontHeight -24 (18 × 4/3, negated) and FontStyle 1 | 4, while the colour stays.
    action("SchriftartM")->trigger();
    EXPECT_EQ(text.FontSize, 18);
    EXPECT_EQ(text.FontHeight, -24);
    EXPECT_EQ(text.FontStyle, 1 | 4);
    EXPECT_EQ(text.Color, 0x0000FF);
    // After an accepted dialog, the creation font equals the element's font.
    EXPECT_EQ(font, ElementCommands::fontOf(text));
}

TEST_F(ElementEditorTest, PagesScrollWhenThePanelIsLow)
{
    select(1, KindFigure);
    // At 250 pixels high the figure page no longer fits, so its scroll area shows a vertical
    // scroll bar.
    window.resize(window.width(), 250);
    auto *sheet = qobject_cast<QScrollArea *>(pageControl->currentWidget());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet, panels->FigurSheet);
    QScrollBar *bar = sheet->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0 && bar->isVisible(); }));
    // The last control is reached by scrolling, not squeezed away.
    EXPECT_GE(panels->LinieEd->height(), panels->LinieEd->minimumSizeHint().height());
    // After scrolling to the end, the bottom of the line spin box lies within the viewport.
    sheet->verticalScrollBar()->setValue(sheet->verticalScrollBar()->maximum());
    const QPoint bottom = panels->LinieEd->mapTo(sheet->viewport(), QPoint(0, panels->LinieEd->height()));
    EXPECT_LE(bottom.y(), sheet->viewport()->height());
}

TEST_F(ElementEditorTest, FontDialogOpensOnTheElementsFontEvenWhereTheSystemSubstitutesIt)
{
    // "Arial" is drawn with whatever sans serif the system puts in its place;
    // the dialog opens on that family, with the element's size and style.
    Tobs &text = select(1, KindText);
    text.FontName = "Arial";
    text.FontSize = 14;
    text.FontStyle = 1 | 2;
    ScriptedDialogs dialogs;
    QFont preset;
    dialogs.then([&](QDialog &d) {
        preset = dynamic_cast<QFontDialog &>(d).currentFont();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(panels->FontBtn, Qt::LeftButton);
    // The expected family is whatever QFontInfo reports for "Arial" on this system; FontStyle 1 |
    // 2 opens as bold italic.
    EXPECT_EQ(preset.family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_EQ(preset.pointSize(), 14);
    EXPECT_TRUE(preset.bold());
    EXPECT_TRUE(preset.italic());
}

TEST_F(ElementEditorTest, DeleteThroughThePanelAsks)
{
    select(9, KindFigure);
    ScriptedPrompts prompts;
    // The panel's delete button asks first; answering no keeps the element current.
    prompts.answer(MsgNo);
    QTest::mouseClick(panels->Del1Btn, Qt::LeftButton);
    EXPECT_EQ(doc.CurrentElement, 9);
    prompts.answer(MsgYes);
    // The menu item Lschen1 asks too. After yes, the slot is freed, CurrentElement is 0 and no
    // page shows.
    action("Lschen1")->trigger();
    EXPECT_EQ(doc.CurrentElement, 0);
    EXPECT_EQ(doc.pool[9].Kind, KindFree);
    EXPECT_EQ(visibleTabs(), Tabs{});
}
