/*
 * Writes four definition files into a folder: one of paper sizes and three of label templates,
 * whose size attributes name those paper sizes by id. Between them they cover lengths in
 * millimetres, inches, centimetres, picas and bare numbers, the rectangle, round, ellipse and CD
 * shapes, equivalent parts, a sheet with two layouts, an unreadable length, an overlong name and a
 * file that is not well-formed XML. The list in the header records which definitions the catalogue
 * is expected to keep and in what order.
 */
#include "tests/printing/catalogfixtures.h"

#include "tests/support/testsupport.h"

#include <QDir>

// Each file is written whole by writeFileBytes; the XML sits in raw string literals, so quotes and
// line breaks need no escaping, but no text may contain the raw string's closing sequence.
void writeCatalogFixture(const QString &folder)
{
    const QDir dir(folder);
    // Only A4 and US-Letter are defined; the last template file asks for A5, which is not among
    // them, yet its sheet still appears in FixtureSheetNames.
    writeFileBytes(dir.filePath(QStringLiteral("paper-sizes.xml")), R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" pwg_size="iso_a4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" pwg_size="na_letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)");
    // Of these templates the header's list keeps C32011-10, E1, EQ1, IN1, P100, R40, SINGLE and
    // the long name, and leaves out CD1, TWO, EQX (its equivalent part does not exist), BAD (width
    // "wide") and the definition inside the XML comment. The long entry is listed as the first 50
    // characters of brand, space and part: the 41-character brand, one space and 8 characters of
    // the part.
    writeFileBytes(dir.filePath(QStringLiteral("acme-templates.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <!-- <Template brand="Acme" part="COMMENT"/> is no definition -->
  <Template brand="Acme" part="C32011-10" size="A4" _description="Business Cards">
    <Meta category="card"/>
    <Label-rectangle id="0" width="85mm" height="54mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="3.2mm"/>
      <Layout nx="2" ny="5" x0="15mm" y0="13.5mm" dx="95mm" dy="54mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="P100" size="US-Letter" description="Points without a unit">
    <Label-rectangle id="0" width="144" height="72" round="5">
      <Layout nx="2" ny="10" x0="36" y0="36" dx="162" dy="72"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="IN1" size="A4" _description="Inches, centimetres and picas">
    <Label-rectangle id="0" width="2.5in" height="1cm">
      <Layout nx="3" ny="4" x0="6pc" y0="0 pt" dx="2.75 in" dy="1.5cm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="R40" size="A4" _description="Round Labels">
    <Label-round id="0" radius="20mm" waste="1mm">
      <Layout nx="4" ny="6" x0="10mm" y0="12mm" dx="50mm" dy="45mm"/>
    </Label-round>
  </Template>
  <Template brand="Acme" part="E1" size="A4" _description="Oval Labels">
    <Label-ellipse id="0" width="60mm" height="40mm">
      <Layout nx="3" ny="6" x0="10mm" y0="10mm" dx="65mm" dy="45mm"/>
    </Label-ellipse>
  </Template>
  <Template brand="Acme" part="CD1" size="A4" _description="CD/DVD Labels">
    <Label-cd id="0" radius="58.5mm" hole="11mm">
      <Layout nx="1" ny="2" x0="46mm" y0="21mm" dx="0" dy="138mm"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="TWO" size="A4" _description="Two layouts">
    <Label-rectangle id="0" width="40mm" height="20mm">
      <Layout nx="2" ny="3" x0="10mm" y0="10mm" dx="50mm" dy="25mm"/>
      <Layout nx="1" ny="3" x0="120mm" y0="10mm" dx="0" dy="25mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="EQ1" equiv="C32011-10"/>
  <Template brand="Acme" part="EQX" equiv="NOPE"/>
  <Template brand="Acme" part="SINGLE" size="Other" width="62mm" height="100mm" _description="Shipping Label">
    <Label-rectangle id="0" width="62mm" height="100mm">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="BAD" size="A4" _description="Unreadable width">
    <Label-rectangle id="0" width="wide" height="20mm">
      <Layout nx="2" ny="3" x0="10mm" y0="10mm" dx="50mm" dy="25mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme-Etikettenwerke-mit-sehr-langem-Namen" part="Teil-1234-XYZ" size="A4" _description="Long name">
    <Label-rectangle id="0" width="70mm" height="37mm">
      <Layout nx="3" ny="8" x0="0mm" y0="0mm" dx="70mm" dy="37mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    // A brand in lower case; in the header's order it comes after every upper-case name, and names
    // with a space after the brand come before the one joined by a hyphen.
    writeFileBytes(dir.filePath(QStringLiteral("beta-templates.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="beta" part="7" size="A5" _description="Tickets">
    <Label-rectangle id="0" width="70mm" height="30mm">
      <Layout nx="2" ny="6" x0="4mm" y0="15mm" dx="70mm" dy="30mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    // Malformed: nothing of it may reach the catalogue.
    writeFileBytes(dir.filePath(QStringLiteral("broken-templates.xml")), R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Broken" part="1" size="A4" _description="Before the fault">
    <Label-rectangle id="0" width="40mm" height="20mm">
      <Layout nx="2" ny="3" x0="10mm" y0="10mm" dx="50mm" dy="25mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Broken" part="2"
</Glabels-templates>
)");
}
