/*
 * Exercises the element dialogs of ElementEditor without a main window: the text, effects,
 * transparency, image-open and background dialogs. ScriptedDialogs takes the place of each modal
 * run: every then() queues a step that receives the dialog, acts on it as a user would and returns
 * its result, and a step may queue more steps for the dialogs it opens in turn, such as colour
 * pickers or the image-open dialog. The fixture builds the editor over a bare Document in a plain
 * parent widget with a tab widget and two menus, and counts the repaints it asks for. Results are
 * checked afterwards on the selected element or the document, together with any prompts shown.
 */
#include "core/cp1252.h"
#include "core/document.h"
#include "core/programfolder.h"
#include "editor/elementcreation.h"
#include "render/raster.h"
#include "tests/support/testpictures.h"
#include "tests/support/testsupport.h"
#include "tests/ui/scripteddialogs.h"
#include "ui/BMPOpenFUnit.h"
#include "ui/EffektFUnit.h"
#include "ui/ElementEditor.h"
#include "ui/TranspFUnit.h"
#include "ui/bkgndunit.h"
#include "ui/txtFunit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
class ElementDialogsTest : public ::testing::Test {
protected:
    // editor is declared last, so doc, window, font and the paints counter already exist when it
    // is built from them; the tab widget and the menus are children of window, which owns them and
    // outlives editor.
    ElementDialogsTest()
        : editor(doc, {&window, new QTabWidget(&window), new QMenu(&window), new QMenu(&window)}, font,
                 [this] { ++paints; })
    {
    }

    // Gives the slot a kind and makes it current, since the dialogs act on the current element;
    // the returned reference lets tests preset its fields.
    Tobs &select(int slot, int32_t kind)
    {
        Tobs &e = doc.pool[slot];
        e.Kind = kind;
        doc.CurrentElement = slot;
        return e;
    }

    // Near the left edge: check boxes and radio buttons take clicks on their indicator and text only.
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

    TestFolder folder;
    Document doc;
    QWidget window;
    CreationFont font;
    int paints = 0;
    ElementEditor editor;
};

// The cast to a reference throws std::bad_cast if the dialog reached is not a colour dialog, which
// stops the test.
ScriptedDialogs::Step answerColour(QColor colour, bool ok)
{
    return [=](QDialog &d) {
        dynamic_cast<QColorDialog &>(d).setCurrentColor(colour);
        return int(ok ? QDialog::Accepted : QDialog::Rejected);
    };
}

// Opens the entry in the image open dialog's list, as a double click does.
void openEntry(TBMPOpenForm &form, const QString &name)
{
    // An ASSERT in a void helper only returns from the helper; the calling step goes on.
    const auto found = form.JamShellList1->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    emit form.JamShellList1->itemActivated(found.first());
}
}

TEST_F(ElementDialogsTest, TextDialogShowsLinesAndStoresThemJoinedByCarriageReturns)
{
    Tobs &text = select(2, KindText);
    // Two lines, the second ending in a CR.
    text.Text = "Wort\r[Ort]\r";
    ScriptedDialogs dialogs;
    QStringList fields;
    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TTxtForm &>(d);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Text eingeben..."));
        // The trailing CR makes no empty block: two lines, shown joined by \n.
        EXPECT_EQ(form.Memo1->document()->blockCount(), 2);
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Wort\n[Ort]"));
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            fields << form.ComboBox1->itemText(i);
        EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
        EXPECT_FALSE(form.AddBtn2->isVisible());
        return int(QDialog::Accepted);
    });
    editor.EditTextNow();
    EXPECT_EQ(text.Text, QByteArray("Wort\r[Ort]")) << "the final CR is dropped";
    // The field list has 13 entries; index 0 is preselected when the dialog opens, and AddBtn2 is
    // hidden.
    ASSERT_EQ(fields.size(), 13);
    EXPECT_EQ(fields[2], QStringLiteral("Ort"));
    EXPECT_EQ(fields[12], QStringLiteral("Kartennummer"));
    // Accepting repaints once; the rejected run that follows leaves the text as it was.
    EXPECT_EQ(paints, 1);

    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TTxtForm &>(d);
        form.Memo1->setPlainText(QStringLiteral("geändert"));
        return int(QDialog::Rejected);
    });
    editor.EditTextNow();
    EXPECT_EQ(text.Text, QByteArray("Wort\r[Ort]"));
}

TEST_F(ElementDialogsTest, InsertingAFieldGoesToTheCursorAndInFrontOfASelection)
{
    // The form is used directly here, without a modal run.
    TTxtForm &form = *editor.TxtForm;
    form.setElementText("Wortteil");
    form.show();
    QTextCursor cursor = form.Memo1->textCursor();
    cursor.setPosition(4);
    form.Memo1->setTextCursor(cursor);
    form.ComboBox1->setCurrentText(QStringLiteral("Datum und Uhrzeit"));
    click(form.AdddBtn);
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Wort[Datum und Uhrzeit]teil"));
    // Inserted at position 4, "[Datum und Uhrzeit]" is 19 characters long, so the cursor ends at
    // 23, right after the field.
    EXPECT_EQ(form.Memo1->textCursor().position(), 23);
    // Focus returns to the memo, possibly later, so the test waits up to 2000 ms.
    EXPECT_TRUE(waitUntil([&] { return form.Memo1->hasFocus(); }, 2000));

    form.setElementText("ab\rcd");
    cursor = form.Memo1->textCursor();
    cursor.setPosition(3);
    cursor.setPosition(5, QTextCursor::KeepAnchor);   // "cd" selected
    form.Memo1->setTextCursor(cursor);
    form.ComboBox1->setCurrentText(QStringLiteral("Kartennummer"));
    click(form.AdddBtn);
    // The field goes in front of the selection instead of replacing it, the memo's line break
    // comes back as CR, and 3 plus the 14 characters of "[Kartennummer]" put the cursor at 17.
    EXPECT_EQ(form.elementText(), QByteArray("ab\r[Kartennummer]cd"));
    EXPECT_EQ(form.Memo1->textCursor().position(), 17);
    form.hide();
}

TEST_F(ElementDialogsTest, EffectsApplyOnlyOnOk)
{
    Tobs &text = select(3, KindText);
    text.LineColor = 0x111111;
    text.FillMode = 0x222222;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TEffektForm &>(d);
        form.show();
        EXPECT_EQ(form.SchattED1->value(), 5);
        EXPECT_EQ(form.SchattED1->text(), QStringLiteral("5 × 0,1 mm")) << "the distance says its unit";
        EXPECT_EQ(form.SchattEd2->text(), QStringLiteral("5 × 0,1 mm"));
        // Two colour answers are queued for the two colour buttons clicked below, in that order.
        dialogs.then(answerColour(QColor(0xFF, 0, 0), true));
        dialogs.then(answerColour(QColor(0, 0xFF, 0), true));
        click(form.UmrColorBtn);
        click(form.SchattColorBtn);
        click(form.UmrCheck);
        // Rejecting the dialog discards the picked colours and the outline check.
        return int(QDialog::Rejected);
    });
    editor.Texteffekte1Click();
    EXPECT_EQ(text.LineColor, 0x111111);
    EXPECT_EQ(text.FillMode, 0x222222);
    EXPECT_EQ(text.Outline, 0);

    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TEffektForm &>(d);
        form.show();
        EXPECT_FALSE(form.UmrCheck->isChecked()) << "preset from the element again";
        dialogs.then(answerColour(QColor(0, 0, 0xFF), false));
        click(form.SchattColorBtn);   // cancelled: the dialog's shadow colour stays
        click(form.SchattCheck);
        // Negative offsets, even -1000000, are accepted by the spin boxes and stored unchanged.
        form.SchattED1->setValue(-30);
        form.SchattEd2->setValue(-1000000);
        return int(QDialog::Accepted);
    });
    // The effects dialog is also reached through the popup action named Texteffekte1.
    editor.PopupMenu1->findChild<QAction *>(QStringLiteral("Texteffekte1"))->trigger();
    EXPECT_EQ(text.Shadow, 1);
    // The cancelled colour pick leaves FillMode at its preset.
    EXPECT_EQ(text.FillMode, 0x222222);
    EXPECT_EQ(text.EffectDX, -30);
    EXPECT_EQ(text.EffectDY, -1000000);
    // Every queued step, the colour answers included, has been used.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ElementDialogsTest, TransparencyDialogEditsTheImageFields)
{
    Tobs &image = select(4, KindImage);
    image.setTransColor(0x0000FF);
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TTransForm &>(d);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Transparenz"));
        dialogs.then([&](QDialog &c) {
            // The stored 0x0000FF opens the colour dialog as pure red, and the chosen (0, 0x80, 0)
            // is stored as 0x008000, so the low byte holds red.
            EXPECT_EQ(dynamic_cast<QColorDialog &>(c).currentColor(), QColor(0xFF, 0, 0));
            return answerColour(QColor(0, 0x80, 0), true)(c);
        });
        click(form.ColorBtn);
        click(form.TransCheck);
        click(form.AutoCheck);
        return int(QDialog::Accepted);
    });
    editor.Transparenz1Click();
    EXPECT_EQ(image.Transparent, 1);
    EXPECT_EQ(image.AutoTransparent, 1);
    EXPECT_EQ(image.TransColor(), 0x008000);
}

TEST_F(ElementDialogsTest, ImageOpenStoresBareNamesOnlyForTheProgramFolder)
{
    // The test folder serves as the program folder: a 40×20 picture, a subfolder with one more,
    // and a text file that the picture filter leaves out.
    ASSERT_TRUE(writePatternBmp(folder.file("bild.bmp"), 40, 20));
    ASSERT_TRUE(QDir(folder.path()).mkdir("unter"));
    ASSERT_TRUE(writePatternBmp(folder.file("unter/tief.bmp"), 4, 4));
    folder.write("notiz.txt", "kein Bild");
    TBMPOpenForm &form = *editor.BMPOpenForm;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Bild öffnen"));
        form.resize(641, 421);
        form.show();
        QStringList entries;
        for (int i = 0; i < form.JamShellList1->count(); ++i)
            entries << form.JamShellList1->item(i)->text();
        EXPECT_EQ(entries, (QStringList{"unter", "bild.bmp"})) << "folders, then the pictures of the type";
        // The filter combo starts on the first '|'-separated section of the image open filter.
        EXPECT_EQ(form.FilterComboBox1->currentText(), GetDIBOpenFilter().section('|', 0, 0));
        EXPECT_TRUE(form.selectEntry("bild.bmp"));
        EXPECT_EQ(form.FileNameEdit->text(), QStringLiteral("bild.bmp"));
        EXPECT_EQ(form.PreviewBitmap.size(), QSize(40, 20));
        // The preview is fitted to the area's width at its top-left.
        const QImage shot = form.PreviewArea->grab().toImage();
        // The preview is fitted to the area's width, so the 40×20 picture is width * 20 / 40
        // pixels tall, and the pixels just above and below that edge differ.
        const int h = form.PreviewArea->width() * 20 / 40;
        EXPECT_NE(shot.pixel(1, h - 2), shot.pixel(1, h + 2));
        click(form.findChild<QPushButton *>("OpenBtn"));
        return d.result();
    });
    // A picture in the program folder comes back as its bare name.
    EXPECT_EQ(editor.chooseImageFile(), std::optional<QString>("bild.bmp"));

    dialogs.then([&](QDialog &d) {
        form.show();
        openEntry(form, "unter");
        EXPECT_TRUE(form.FileNameEdit->text().isEmpty());
        openEntry(form, "tief.bmp");
        return d.result();
    });
    // One folder down, the full path is returned.
    EXPECT_EQ(editor.chooseImageFile(), std::optional<QString>(folder.file("unter/tief.bmp")));

    dialogs.then([&](QDialog &d) {
        form.show();
        EXPECT_EQ(QDir(form.folder()), QDir(folder.path())) << "each use starts in the program folder";
        form.PreviewCheck->setChecked(false);
        form.selectEntry("bild.bmp");
        EXPECT_TRUE(form.PreviewBitmap.isNull()) << "no preview without Vorschau";
        form.PreviewCheck->setChecked(true);
        click(form.UpBtn);
        EXPECT_EQ(QDir(form.folder()), QDir(folder.path() + "/.."));
        click(form.findChild<QPushButton *>("CancelBtn"));
        return d.result();
    });
    // Cancel gives no choice at all.
    EXPECT_EQ(editor.chooseImageFile(), std::nullopt);
}

TEST_F(ElementDialogsTest, ATypedMissingNameIsChosenAndFailsAtTheCaller)
{
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TBMPOpenForm &>(d);
        form.show();
        form.FileNameEdit->setText("fehlt.bmp");
        click(form.findChild<QPushButton *>("OpenBtn"));
        return d.result();
    });
    ScriptedPrompts prompts;
    prompts.answer(MsgOk);
    const auto chooser = [this] { return editor.chooseImageFile().value_or(QString()); };
    // The typed name is accepted by the dialog; loading fails in createElement, which returns 0,
    // leaves slot 1 free and shows the error prompt, answered with Ok.
    EXPECT_EQ(createElement(doc, EditorTool::Image, 10, 10, font, 96, chooser), 0);
    EXPECT_EQ(doc.pool[1].Kind, KindFree);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Konnte Bild (fehlt.bmp) nicht Laden."));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Error);
}

TEST_F(ElementDialogsTest, ATypedOrPastedFullPathIsUsedAsItIs)
{
    // A picture outside the program folder, named by its full path.
    QTemporaryDir elsewhere;
    const QString full = elsewhere.filePath("hintergrund.bmp");
    ASSERT_TRUE(writePatternBmp(full, 24, 12));
    ScriptedDialogs dialogs;
    // The plain path and the same path wrapped in quotes and spaces both come back as the bare
    // full path.
    for (const QString &typed : {full, QStringLiteral(" \"") + full + QStringLiteral("\" ")}) {
        dialogs.then([&](QDialog &d) {
            auto &form = dynamic_cast<TBMPOpenForm &>(d);
            form.show();
            form.FileNameEdit->setText(typed);
            click(form.findChild<QPushButton *>("OpenBtn"));
            return d.result();
        });
        EXPECT_EQ(editor.chooseImageFile(), std::optional<QString>(full)) << typed.toStdString();
    }

    dialogs.then([&](QDialog &d) {
        auto &form = dynamic_cast<TBMPOpenForm &>(d);
        form.show();
        form.FileNameEdit->setText(full);
        click(form.findChild<QPushButton *>("OpenBtn"));
        return d.result();
    });
    ScriptedPrompts prompts;
    const auto chooser = [this] { return editor.chooseImageFile().value_or(QString()); };
    ASSERT_EQ(createElement(doc, EditorTool::Image, 10, 10, font, 96, chooser), 1);
    EXPECT_TRUE(prompts.seen().empty());
    // With no prompt shown, slot 1 holds the path converted to cp1252 and the loaded picture, 24
    // pixels wide.
    EXPECT_EQ(doc.pool[1].Text, toCp1252(full));
    EXPECT_EQ(DibWidth(doc.pool[1].Dib), 24);
}

TEST_F(ElementDialogsTest, BackgroundDialogClosingRules)
{
    ASSERT_TRUE(writePatternBmp(folder.file("hg.bmp"), 30, 10));
    Tbkgndform &form = *editor.bkgndform;
    ScriptedDialogs dialogs;
    const auto pickPicture = [&](const char *name) {
        // name is captured by value and points at a string literal, which lasts for the whole
        // program; dialogs is captured by reference.
        return [&dialogs, name](QDialog &d) {
            auto &open = dynamic_cast<TBMPOpenForm &>(d);
            open.show();
            open.FileNameEdit->setText(QString::fromLatin1(name));
            QTest::mouseClick(open.findChild<QPushButton *>("OpenBtn"), Qt::LeftButton);
            return d.result();
        };
    };
    dialogs.then([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Hintergrundbild auswählen"));
        EXPECT_TRUE(form.BiggerRadio->isChecked());
        form.show();
        for (QRadioButton *mode : {form.BiggerRadio, form.SmallerRadio, form.TileRadio, form.StretchRadio})
            EXPECT_GE(mode->width(), mode->sizeHint().width()) << "caption shown in full: " << mode->text().toStdString();
        dialogs.then(pickPicture("hg.bmp"));
        // Opening a picture sets the document's BackgroundFile at once, before the dialog closes,
        // as the bare name in the program folder.
        click(form.OpenBtn);
        EXPECT_EQ(doc.BackgroundFile, QByteArray("hg.bmp"));
        const QImage shot = form.PreviewArea->grab().toImage();
        const QPoint middle = form.PreviewArea->rect().center();
        EXPECT_NE(shot.pixel(middle), shot.pixel(0, 0)) << "the picture is centred in the preview";
        click(form.TileRadio);
        // BackBtn closes with the chosen mode: tiles give 3, with the 30-pixel-wide picture loaded
        // and one repaint.
        click(form.BackBtn);
        return d.result();
    });
    editor.Hintergrundbild1Click();
    EXPECT_EQ(doc.BackgroundMode, 3) << "tiles";
    EXPECT_EQ(DibWidth(doc.BackgroundImage), 30);
    EXPECT_EQ(paints, 1);

    dialogs.then([&](QDialog &d) {
        form.show();
        EXPECT_TRUE(form.TileRadio->isChecked()) << "shows the document's mode";
        // Keins clears the picture and sets the mode to -1; choosing Stretch and then leaving
        // through the close box keeps that.
        click(form.NoneBtn);
        click(form.StretchRadio);
        form.reject();   // the close box
        return d.result();
    });
    editor.Hintergrundbild1Click();
    EXPECT_EQ(doc.BackgroundMode, -1) << "after Keins";
    EXPECT_TRUE(doc.BackgroundFile.isEmpty());

    ScriptedPrompts prompts;
    prompts.answer(MsgOk);
    dialogs.then([&](QDialog &d) {
        form.show();
        EXPECT_TRUE(form.StretchRadio->isChecked()) << "kept while the card has no picture";
        // The nested open names a missing file, so loading fails with the error prompt answered
        // Ok, the mode stays -1 and no image is set.
        dialogs.then(pickPicture("kaputt.bmp"));
        click(form.OpenBtn);
        click(form.BackBtn);
        return d.result();
    });
    editor.Hintergrundbild1Click();
    EXPECT_EQ(doc.BackgroundMode, -1) << "failed load";
    EXPECT_TRUE(doc.BackgroundImage.isEmpty());
    EXPECT_EQ(prompts.last().text, QStringLiteral("Konnte Bild (kaputt.bmp) nicht Laden."));
}
