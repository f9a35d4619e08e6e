// The window "Bogenkatalog" reached from "Neue Eintrittskarte erstellen".
#include "printing/sheetcatalog.h"
#include "tests/printing/catalogfixtures.h"
#include "tests/support/testsupport.h"
#include "tests/ui/scripteddialogs.h"
#include "ui/NewETypFUnit.h"
#include "ui/SheetCatalogDialog.h"
#include "ui/SheetDrawingView.h"
#include "ui/Sdimain.h"
#include "ui/neuunit.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Points the system's data folders at a folder with (or without) the catalogue.
class CatalogDataFolders {
public:
    // Saves both XDG variables, writes the catalogue fixture under share/libglabels-3.0/templates
    // only when installed is true, and points XDG_DATA_DIRS at share; XDG_DATA_HOME goes to a home
    // folder in the same temporary root that is never created.
    explicit CatalogDataFolders(bool installed)
        : oldDirs_(qgetenv("XDG_DATA_DIRS")), oldHome_(qgetenv("XDG_DATA_HOME"))
    {
        const QString templates = root_.filePath(QStringLiteral("share/libglabels-3.0/templates"));
        if (installed) {
            QDir().mkpath(templates);
            writeCatalogFixture(templates);
        }
        qputenv("XDG_DATA_DIRS", root_.filePath(QStringLiteral("share")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", root_.filePath(QStringLiteral("home")).toLocal8Bit());
    }
    // Restores both variables; root_ is destroyed after this body runs, and QTemporaryDir then
    // removes the temporary tree.
    ~CatalogDataFolders()
    {
        qputenv("XDG_DATA_DIRS", oldDirs_);
        qputenv("XDG_DATA_HOME", oldHome_);
    }

private:
    QTemporaryDir root_;
    QByteArray oldDirs_, oldHome_;
};

// Members are built in declaration order, so typeEditor and cardType exist before form takes their
// addresses.
class SheetCatalogDialogTest : public ::testing::Test {
protected:
    TestFolder folder;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    TNewETypForm typeEditor;
    EttTyp cardType = EttTyp::startupType();
    TneuForm form{&typeEditor, &cardType};
};

// Collects column 1, the part number, from every row the list's model shows.
QStringList listedParts(const SheetCatalogDialog &d)
{
    QStringList parts;
    for (int row = 0; row < d.SheetList->model()->rowCount(); ++row)
        parts << d.SheetList->model()->index(row, 1).data().toString();
    return parts;
}
}

TEST_F(SheetCatalogDialogTest, SearchChooseAndOkAddsTheTypeToKartenDat)
{
    CatalogDataFolders data(true);
    form.show();
    ASSERT_EQ(form.ComboBox1->count(), 0);

    dialogs.then([](QDialog &d) {
        auto &catalog = static_cast<SheetCatalogDialog &>(d);
        EXPECT_EQ(catalog.windowTitle(), QStringLiteral("Bogenkatalog"));
        // The fixture holds nine sheets, all listed before any search; with none chosen OK stays
        // disabled.
        EXPECT_EQ(catalog.SheetList->model()->rowCount(), 9);
        EXPECT_FALSE(catalog.OkBtn->isEnabled());

        // The search ignores case: "BUSINESS" matches two sheets, none is chosen, so OK stays
        // disabled.
        QTest::keyClicks(catalog.SearchED, QStringLiteral("BUSINESS"));
        EXPECT_EQ(listedParts(catalog), (QStringList{QStringLiteral("C32011-10"), QStringLiteral("EQ1")}));
        EXPECT_FALSE(catalog.OkBtn->isEnabled());
        catalog.SearchED->clear();
        QTest::keyClicks(catalog.SearchED, QStringLiteral("c32011"));
        // A single match is chosen at once.
        EXPECT_EQ(listedParts(catalog), QStringList{QStringLiteral("C32011-10")});
        const QAbstractItemModel &rows = *catalog.SheetList->model();
        EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("Acme"));
        EXPECT_EQ(rows.index(0, 2).data().toString(), QStringLiteral("Business Cards"));
        EXPECT_EQ(rows.index(0, 3).data().toString(), QStringLiteral("85 × 54 mm"));
        // "10 (2 × 5)" is the card count with columns × rows; "85 × 54 mm" is the card size.
        EXPECT_EQ(rows.index(0, 4).data().toString(), QStringLiteral("10 (2 × 5)"));
        EXPECT_EQ(rows.index(0, 5).data().toString(), QStringLiteral("A4"));
        EXPECT_EQ(rows.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Kartengröße"));
        EXPECT_TRUE(catalog.OkBtn->isEnabled());
        EXPECT_NE(catalog.SheetDrawing->sheet(), nullptr);
        EXPECT_TRUE(catalog.InfoLabel->text().contains(QStringLiteral("Papier A4")));
        // Clicking OK inside the handler closes the dialog, so d.result() reports it as accepted.
        QTest::mouseClick(catalog.OkBtn, Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(form.CatalogBtn, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0u);
    ASSERT_EQ(form.ComboBox1->count(), 1);
    // The new type joins the form's list named from brand and part number.
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Acme C32011-10"));

    QTest::mouseClick(form.OkBitBtn1, Qt::LeftButton);
    EttTyp expected;
    // For C32011-10 the pitch 95 is the width 85 plus 10 mm; across 15 + 95 + 85 = 195 mm, down
    // 13.5 + 4 × 54 + 54 = 283.5 mm, both within A4's 210 × 297 mm.
    expected.MarginLeft = 15, expected.MarginTop = 13.5, expected.PitchX = 95, expected.PitchY = 54;
    expected.CardWidth = 85, expected.CardHeight = 54, expected.Columns = 2, expected.Rows = 5;
    expected.setTypeName(QStringLiteral("Acme C32011-10"));
    // karten.dat holds the eight-byte header followed by exactly the bytes of this one type.
    EXPECT_EQ(folder.read("karten.dat"), QByteArray("\xAF\xFC\0\0\x01\0\0\0", 8) + expected.toBytes());
    EXPECT_EQ(cardType, expected);
}

TEST_F(SheetCatalogDialogTest, CancelChangesNothing)
{
    CatalogDataFolders data(true);
    form.show();
    dialogs.then([](QDialog &d) {
        auto &catalog = static_cast<SheetCatalogDialog &>(d);
        // Choosing a row enables OK; rejecting must still leave the form's list empty.
        catalog.SheetList->selectRow(3);
        EXPECT_TRUE(catalog.OkBtn->isEnabled());
        d.reject();
        return d.result();
    });
    QTest::mouseClick(form.CatalogBtn, Qt::LeftButton);
    EXPECT_EQ(form.ComboBox1->count(), 0);
    form.reject();
    // Even after the form is rejected, karten.dat holds only the header and the card type stays
    // the startup type.
    EXPECT_EQ(folder.read("karten.dat"), QByteArray("\xAF\xFC\0\0\0\0\0\0", 8));
    EXPECT_EQ(cardType, EttTyp::startupType());
}

TEST_F(SheetCatalogDialogTest, MissingPackageIsExplained)
{
    CatalogDataFolders data(false);
    // With no fixture installed the catalogue loads empty; the dialog explains this in its info
    // label and cannot be confirmed.
    const SheetCatalog catalog = SheetCatalog::loadInstalled();
    SheetCatalogDialog dialog(catalog);
    dialog.show();
    EXPECT_EQ(dialog.SheetList->model()->rowCount(), 0);
    EXPECT_EQ(dialog.InfoLabel->text(), SheetCatalog::missingText());
    EXPECT_FALSE(dialog.OkBtn->isEnabled());
}

TEST_F(SheetCatalogDialogTest, EveryControlHasAName)
{
    CatalogDataFolders data(true);
    const SheetCatalog catalog = SheetCatalog::loadInstalled();
    SheetCatalogDialog dialog(catalog);
    dialog.show();
    for (QWidget *control : {static_cast<QWidget *>(dialog.SearchED), static_cast<QWidget *>(dialog.SheetList),
                             static_cast<QWidget *>(dialog.SheetDrawing), static_cast<QWidget *>(dialog.OkBtn),
                             static_cast<QWidget *>(form.CatalogBtn)}) {
        // Each of these controls, the form's catalogue button included, must give screen readers a
        // name that is not blank.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << control->objectName().toStdString();
    }
}

TEST_F(SheetCatalogDialogTest, PrintingACatalogueSheetOnOtherPaperAsksFirst)
{
    CatalogDataFolders data(true);
    TSDIAppForm w;
    w.StartupNewDone = true;   // no new-card step
    w.show();
    const SheetCatalog catalog = SheetCatalog::loadInstalled();
    // Exactly one fixture sheet matches "P100", one made for US Letter.
    const std::vector<int> letter = catalog.search(QStringLiteral("P100"));
    ASSERT_EQ(letter.size(), 1u);
    w.document().ticketType = catalog.sheets[size_t(letter[0])].type;

    // Without a printer the run goes into an A4 PDF: the US-Letter sheet is asked about.
    const QString pdf = folder.file(QStringLiteral("karten.pdf"));
    prompts.chooseFile(pdf).answer(MsgNo);
    w.findChild<QAction *>(QStringLiteral("PrintItem"))->trigger();
    // Two prompts, the chooser and the paper question; answering No writes no PDF.
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("Der Bogen „Acme P100“ ist für das Papier US Letter (215,9 × 279,4 mm) gemacht, im "
                             "Drucker liegt aber Papier von 210,0 × 297,0 mm. Trotzdem drucken?"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);
    EXPECT_FALSE(QFile::exists(pdf));

    prompts.chooseFile(pdf).answer(MsgYes);
    w.findChild<QAction *>(QStringLiteral("PrintItem"))->trigger();
    // Yes adds the chooser and the question again, and this time the PDF is written.
    EXPECT_EQ(prompts.seen().size(), 4u);
    EXPECT_TRUE(QFile::exists(pdf));

    // A type of the user's own that fits A4 prints without a question about the
    // sheet; only the journal asks, since the same numbers were printed before.
    QFile::remove(pdf);
    w.document().ticketType = EttTyp::startupType();
    prompts.chooseFile(pdf).answer(MsgYes);
    w.findChild<QAction *>(QStringLiteral("PrintItem"))->trigger();
    // Six prompts: this run adds the chooser and the journal question to the four before.
    ASSERT_EQ(prompts.seen().size(), 6u);
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("Diese Nummern wurden für diese Veranstaltung schon gedruckt")));
    EXPECT_TRUE(QFile::exists(pdf));
}
