/*
 * Tests how sheet definitions are read from a folder of XML template files into a catalogue, and
 * how the printing helpers use those sheets. SheetCatalogTest writes the fixture files into a
 * temporary folder and loads a fresh catalogue before each test. Other tests cover parsing lengths
 * with units, converting geometry to millimetres, searching, rejecting hostile or malformed files,
 * warning when the sheet and the printer paper do not match, and drawing a sheet preview to scale.
 */
#include "printing/sheetcatalog.h"
#include "printing/sheetdrawing.h"
#include "printing/sheetlength.h"
#include "printing/sheetonpage.h"
#include "core/document.h"
#include "tests/printing/catalogfixtures.h"
#include "tests/support/testsupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Millimetres per typographic point (1/72 inch), used to write the expected values of sheets given
// in points.
constexpr double Pt = MmPerInch / 72;

class SheetCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeCatalogFixture(dir.path());
        // The catalogue is loaded only after the fixture files exist, so every test sees the same
        // set of sheets.
        catalog = SheetCatalog::load(dir.path());
    }

    // Looks up a loaded sheet by its full type name. When none matches, it records a failure and
    // returns a default-built static sheet, so the calling test can go on without a dangling
    // reference.
    const CatalogSheet &sheet(const QString &typeName) const
    {
        for (const CatalogSheet &s : catalog.sheets)
            if (s.type.typeName() == typeName)
                return s;
        ADD_FAILURE() << "no sheet " << typeName.toStdString();
        static CatalogSheet none;
        return none;
    }

    QTemporaryDir dir;
    SheetCatalog catalog;
};

// Expected grid of a ticket type in millimetres: margins, pitches, card size, then the column and
// row counts.
struct Grid {
    double left, top, pitchX, pitchY, width, height;
    int columns, rows;
};

void expectGrid(const EttTyp &t, const Grid &g)
{
    EXPECT_DOUBLE_EQ(t.MarginLeft, g.left);
    EXPECT_DOUBLE_EQ(t.MarginTop, g.top);
    EXPECT_DOUBLE_EQ(t.PitchX, g.pitchX);
    EXPECT_DOUBLE_EQ(t.PitchY, g.pitchY);
    EXPECT_DOUBLE_EQ(t.CardWidth, g.width);
    EXPECT_DOUBLE_EQ(t.CardHeight, g.height);
    EXPECT_EQ(t.Columns, g.columns);
    EXPECT_EQ(t.Rows, g.rows);
}
}

TEST(SheetLength, UnitsAndFaults)
{
    const struct {
        const char *text;
        std::optional<double> mm;
    } cases[] = {
        {"12.5mm", 12.5},         {"1cm", 10},         {"1in", MmPerInch},   {"72pt", MmPerInch},
        {"72", MmPerInch},        {"6pc", MmPerInch},  {" 0 pt ", 0.0},      {"2.75 in", 2.75 * MmPerInch},
        {"-3mm", -3.0},           {"1e1mm", 10.0},     {"", std::nullopt},   {"mm", std::nullopt},
        {"12furlong", std::nullopt}, {"inf", std::nullopt}, {"nanmm", std::nullopt}, {"1,5mm", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> mm = sheetLengthMm(QString::fromLatin1(c.text));
        // Whether a value is present must match before the number is compared; otherwise
        // dereferencing an empty optional would be undefined.
        ASSERT_EQ(mm.has_value(), c.mm.has_value());
        if (mm) {
            EXPECT_DOUBLE_EQ(*mm, *c.mm);
        }
    }
}

TEST_F(SheetCatalogTest, ListsOnlySingleGridsSortedByBrandAndPart)
{
    EXPECT_TRUE(catalog.folderFound);
    QStringList names;
    for (const CatalogSheet &s : catalog.sheets)
        names << s.type.typeName();
    QStringList expected;
    // The fixture's list fixes both which sheets remain and their order by brand and part.
    for (const char *name : FixtureSheetNames)
        expected << QString::fromLatin1(name);
    // Left out: CD1 (CD label), TWO (two layouts), EQX (unknown equivalent), BAD (unreadable
    // width) and everything of the malformed file.
    EXPECT_EQ(names, expected);
}

TEST_F(SheetCatalogTest, MapsEveryUnitAndShapeToMillimetres)
{
    expectGrid(sheet("Acme C32011-10").type, {15, 13.5, 95, 54, 85, 54, 2, 5});
    // P100 is given in points: 36 pt margins become 36 × Pt mm, and the 162 pt pitch leaves an 18
    // pt gap beside 144 pt cards.
    expectGrid(sheet("Acme P100").type, {36 * Pt, 36 * Pt, 162 * Pt, 72 * Pt, 144 * Pt, 72 * Pt, 2, 10});
    expectGrid(sheet("Acme IN1").type, {MmPerInch, 0, 2.75 * MmPerInch, 15, 2.5 * MmPerInch, 10, 3, 4});
    // A round label is its diameter square; an ellipse keeps width and height.
    expectGrid(sheet("Acme R40").type, {10, 12, 50, 45, 40, 40, 4, 6});
    EXPECT_EQ(sheet("Acme R40").shape, SheetLabelShape::Round);
    expectGrid(sheet("Acme E1").type, {10, 10, 65, 45, 60, 40, 3, 6});
    EXPECT_EQ(sheet("Acme E1").shape, SheetLabelShape::Ellipse);
    // A single card with pitch 0 gets its own size as pitch: the editing dialog shows a gap of 0.
    expectGrid(sheet("Acme SINGLE").type, {0, 0, 62, 100, 62, 100, 1, 1});
}

TEST_F(SheetCatalogTest, EquivalentPartTakesTheGeometryUnderItsOwnName)
{
    const CatalogSheet &eq = sheet("Acme EQ1");
    const CatalogSheet &original = sheet("Acme C32011-10");
    EXPECT_EQ(eq.part, QStringLiteral("EQ1"));
    EXPECT_EQ(eq.description, QStringLiteral("Business Cards"));
    EXPECT_EQ(eq.paperId, QStringLiteral("A4"));
    // Only the name may differ: once the copy carries the original's name, the serialized records
    // must be byte-identical.
    EttTyp renamed = eq.type;
    renamed.setTypeName(original.type.typeName());
    EXPECT_EQ(renamed.toBytes(), original.type.toBytes());
}

TEST_F(SheetCatalogTest, PaperIsNamedAndMeasured)
{
    EXPECT_EQ(sheet("Acme C32011-10").paperName, QStringLiteral("A4"));
    EXPECT_EQ(sheet("Acme C32011-10").paperMm, QSizeF(210, 297));
    EXPECT_EQ(sheet("Acme P100").paperId, QStringLiteral("US-Letter"));
    EXPECT_EQ(sheet("Acme P100").paperName, QStringLiteral("US Letter"));
    EXPECT_DOUBLE_EQ(sheet("Acme P100").paperMm.width(), 8.5 * MmPerInch);
    // A sheet whose paper is its own card size gets a generated name built from that size.
    EXPECT_EQ(sheet("Acme SINGLE").paperName, QStringLiteral("Sonderformat 62 × 100 mm"));
    EXPECT_EQ(sheet("Acme SINGLE").paperMm, QSizeF(62, 100));
    // A paper the folder does not describe is shown by its name, without a size.
    EXPECT_EQ(sheet("beta 7").paperName, QStringLiteral("A5"));
    EXPECT_TRUE(sheet("beta 7").paperMm.isEmpty());
}

TEST_F(SheetCatalogTest, TypeNameIsCutToTheRecord)
{
    // Brand, space and part come to 55 characters, but the stored type name keeps only the first
    // 50, which is why the lookup uses the cut name while part keeps the full text.
    const CatalogSheet &s = sheet("Acme-Etikettenwerke-mit-sehr-langem-Namen Teil-123");
    EXPECT_EQ(s.part, QStringLiteral("Teil-1234-XYZ"));
    // The first raw byte holds the stored name length, 50, and the record keeps its fixed size
    // whatever the name's length.
    EXPECT_EQ(s.type.TypeNameRaw[0], 50);
    EXPECT_EQ(s.type.toBytes().size(), EttTyp::RecordSize);
}

TEST_F(SheetCatalogTest, MalformedFileIsSkippedAndNamed)
{
    ASSERT_EQ(catalog.skippedFiles.size(), 1u);
    EXPECT_TRUE(catalog.skippedFiles[0].path.endsWith(QStringLiteral("broken-templates.xml")));
    EXPECT_FALSE(catalog.skippedFiles[0].reason.isEmpty());
    // Nothing from the skipped file reaches the catalogue, so searching for its brand finds
    // nothing.
    EXPECT_TRUE(catalog.search(QStringLiteral("Broken")).empty());
}

TEST_F(SheetCatalogTest, SearchIgnoresCaseAndNeedsEveryWord)
{
    // Maps the indices that search returns back to type names, so expectations can be written as
    // names.
    const auto found = [&](const char *text) {
        QStringList names;
        for (int i : catalog.search(QString::fromUtf8(text)))
            names << catalog.sheets[size_t(i)].type.typeName();
        return names;
    };
    EXPECT_EQ(found("c32011"), QStringList{QStringLiteral("Acme C32011-10")});
    EXPECT_EQ(found("BUSINESS"), (QStringList{QStringLiteral("Acme C32011-10"), QStringLiteral("Acme EQ1")}));
    // Runs of spaces between words are ignored, and each word may match a different field (brand,
    // description).
    EXPECT_EQ(found("acme  round"), QStringList{QStringLiteral("Acme R40")});
    EXPECT_EQ(found("beta tick"), QStringList{QStringLiteral("beta 7")});
    EXPECT_TRUE(found("acme nowhere").isEmpty());
    // An empty query matches every sheet.
    EXPECT_EQ(catalog.search(QString()).size(), catalog.sheets.size());
}

TEST_F(SheetCatalogTest, FindsTheSheetATypeWasTakenFrom)
{
    EttTyp type = sheet("Acme P100").type;
    ASSERT_NE(catalog.sheetOfType(type), nullptr);
    EXPECT_EQ(catalog.sheetOfType(type)->part, QStringLiteral("P100"));
    // sheetOfType matches on the whole geometry, so changing one margin by 1 mm already gives no
    // sheet.
    type.MarginLeft += 1;   // edited by the user: no longer the catalogue's sheet
    EXPECT_EQ(catalog.sheetOfType(type), nullptr);
}

TEST(SheetCatalog, MissingFolderIsAnEmptyCatalogue)
{
    const SheetCatalog catalog = SheetCatalog::load(QStringLiteral("/nonexistent/libglabels-3.0/templates"));
    EXPECT_FALSE(catalog.folderFound);
    EXPECT_TRUE(catalog.sheets.empty());
    EXPECT_TRUE(SheetCatalog::missingText().contains(QStringLiteral("apt install glabels-data")));
}

TEST(SheetCatalog, HostileDefinitionsAreLeftOut)
{
    QTemporaryDir dir;
    writeFileBytes(dir.filePath(QStringLiteral("hostile.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="H" part="huge" size="A4"><Label-rectangle id="0" width="10mm" height="10mm">
    <Layout nx="2000000000" ny="2000000000" x0="0" y0="0" dx="10mm" dy="10mm"/></Label-rectangle></Template>
  <Template brand="H" part="zero" size="A4"><Label-rectangle id="0" width="0mm" height="10mm">
    <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
  <Template brand="H" part="negative" size="A4"><Label-rectangle id="0" width="10mm" height="10mm">
    <Layout nx="-1" ny="1" x0="-5mm" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
  <Template brand="H" part="loop1" equiv="loop2"/>
  <Template brand="H" part="loop2" equiv="loop1"/>
  <Template brand="H" part="nolayout" size="A4"><Label-rectangle id="0" width="10mm" height="10mm"/></Template>
  <Template brand="H" part="ok" size="A4"><Label-rectangle id="0" width="10mm" height="10mm">
    <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle></Template>
</Glabels-templates>
)");
    // Entities that grow to gigabytes make the file malformed, not the program slow.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE Glabels-templates [\n<!ENTITY l0 \"ha\">\n";
    // Each of the 12 levels repeats the one before ten times, so l12 expands to 10^12 copies of
    // "ha", about 2 TB of text.
    for (int i = 1; i <= 12; ++i)
        laughs += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                      .arg(i)
                      .arg(i - 1)
                      .toLatin1();
    laughs += "]>\n<Glabels-templates><Template brand=\"L\" part=\"&l12;\" size=\"A4\"/></Glabels-templates>\n";
    writeFileBytes(dir.filePath(QStringLiteral("laughs.xml")), laughs);

    const SheetCatalog catalog = SheetCatalog::load(dir.path());
    ASSERT_EQ(catalog.sheets.size(), 1u);
    EXPECT_EQ(catalog.sheets[0].part, QStringLiteral("ok"));
    // The hostile but well-formed file is read and only its bad templates are dropped; the entity
    // file as a whole is skipped.
    ASSERT_EQ(catalog.skippedFiles.size(), 1u);
    EXPECT_TRUE(catalog.skippedFiles[0].path.endsWith(QStringLiteral("laughs.xml")));
}

TEST(SheetDefinitionFile, UnreadableFileGivesAReason)
{
    QString reason;
    EXPECT_FALSE(readSheetDefinitionFile(QStringLiteral("/nonexistent/a.xml"), &reason));
    EXPECT_EQ(reason, QStringLiteral("Die Datei oder der Ordner existiert nicht"));
}

TEST(SheetOnPage, AsksWhenTheGridOrTheSheetPaperDoesNotMatch)
{
    // Height: 13.5 margin plus 4 pitches of 54 for the rows above the last, plus the last card of
    // 54, gives 283.5.
    EttTyp a4Cards;   // 2 × 5 business cards on A4: 15 + 95 + 85 = 195 wide, 13.5 + 4 × 54 + 54 = 283.5 high
    a4Cards.MarginLeft = 15, a4Cards.MarginTop = 13.5, a4Cards.PitchX = 95, a4Cards.PitchY = 54;
    a4Cards.CardWidth = 85, a4Cards.CardHeight = 54, a4Cards.Columns = 2, a4Cards.Rows = 5;
    a4Cards.setTypeName(QStringLiteral("Avery C32011-10"));
    EXPECT_EQ(gridExtentMm(a4Cards), QSizeF(195, 283.5));

    const QSizeF a4(210, 297), letter(215.9, 279.4);
    // With no sheet paper given, only the grid's fit is checked, and 195 × 283.5 fits A4.
    EXPECT_TRUE(sheetOnPageQuestion(a4Cards, a4, {}, {}).isEmpty());
    EXPECT_TRUE(sheetOnPageQuestion(a4Cards, a4, a4, QStringLiteral("A4")).isEmpty());
    EXPECT_FALSE(paperDiffers(a4, a4.transposed())) << "the same paper turned round is the same paper";
    // Sizes within 0.8 mm and 0.6 mm of A4 still count as A4.
    EXPECT_FALSE(paperDiffers(a4, QSizeF(210.8, 296.4)));
    EXPECT_TRUE(paperDiffers(a4, letter));
    // The grid is 283.5 mm high, Letter only 279.4 mm.
    EXPECT_EQ(sheetOnPageQuestion(a4Cards, letter, {}, {}),
              QStringLiteral("Die Eintrittskarten des Kartentyps „Avery C32011-10“ belegen 195,0 × 283,5 mm, das "
                             "Papier im Drucker misst aber nur 215,9 × 279,4 mm. Trotzdem drucken?"));
    // A catalogue sheet for A4 in a Letter printer is asked about even where the grid would fit.
    EttTyp small = a4Cards;
    // Four rows need 13.5 + 3 × 54 + 54 = 229.5 mm, which fits Letter's 279.4 mm, so only the
    // paper mismatch is left to ask about.
    small.Rows = 4;
    EXPECT_TRUE(gridFitsPage(small, letter));
    EXPECT_EQ(sheetOnPageQuestion(small, letter, a4, QStringLiteral("A4")),
              QStringLiteral("Der Bogen „Avery C32011-10“ ist für das Papier A4 (210,0 × 297,0 mm) gemacht, im "
                             "Drucker liegt aber Papier von 215,9 × 279,4 mm. Trotzdem drucken?"));

    ScriptedPrompts prompts;
    // The answers are consumed in order: No for the first question and Yes for the second.
    prompts.answer(MsgNo).answer(MsgYes);
    EXPECT_FALSE(confirmSheetOnPage(a4Cards, letter));
    EXPECT_TRUE(confirmSheetOnPage(small, letter, a4, QStringLiteral("A4")));
    ASSERT_EQ(prompts.seen().size(), 2u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Drucken"));
    EXPECT_EQ(prompts.last().icon, MsgIcon::Question);
    EXPECT_EQ(prompts.last().buttons, MsgYes | MsgNo);
    // When there is nothing to ask, confirm returns true without showing a prompt, so the count
    // stays at 2.
    EXPECT_TRUE(confirmSheetOnPage(a4Cards, a4, a4, QStringLiteral("A4")));   // nothing to ask
    EXPECT_EQ(prompts.seen().size(), 2u);
}

TEST(SheetDrawing, PaperAndCardsToScale)
{
    EttTyp type;   // 2 × 5 business cards on A4
    type.MarginLeft = 15, type.MarginTop = 13.5, type.PitchX = 95, type.PitchY = 54;
    type.CardWidth = 85, type.CardHeight = 54, type.Columns = 2, type.Rows = 5;
    // Twice the paper's width gives one pixel per millimetre, centred: the paper spans x 105..315.
    QImage image(420, 297, QImage::Format_RGB32);
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        paintSheet(painter, QRectF(0, 0, 420, 297), type, QSizeF(210, 297), SheetLabelShape::Rectangle);
    }
    const QRgb card = qRgb(0xD8, 0xD8, 0xD8), paper = qRgb(255, 255, 255), outside = qRgb(0, 0, 255);
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {
        {50, 150, outside},           // left of the paper
        {105 + 5, 150, paper},        // left margin
        {105 + 50, 40, card},         // first card
        {105 + 105, 40, paper},       // gap between the columns (100..110)
        {105 + 150, 280, card},       // last card, bottom right (13.5 + 4 × 54 .. 283.5)
        {105 + 150, 290, paper},      // below the last row
        {105 + 205, 150, paper},      // right margin
        {380, 150, outside},
    };
    for (const auto &p : probes)
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;

    // Round cards are drawn round: the corner of the first card's square stays paper.
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        paintSheet(painter, QRectF(0, 0, 420, 297), type, QSizeF(210, 297), SheetLabelShape::Round);
    }
    // Pixel (17, 16) lies inside the first card's square, which starts at 15, 13.5, but outside
    // the round shape drawn in it; (57, 40) lies near its centre.
    EXPECT_EQ(image.pixel(105 + 17, 16), paper);
    EXPECT_EQ(image.pixel(105 + 57, 40), card);
}
