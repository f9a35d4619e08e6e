/*
 * Parses sheet-definition XML into SheetDefinition and PaperSize records, using one
 * QXmlStreamReader walked from the top down. parseSheetDefinitions reads the root's children and
 * hands each Template to readTemplate, which hands each Label- child to readLabel; each Paper-size
 * goes to readPaperSize. A single DefinitionReader wraps the same reader and raises a broken flag
 * whenever a length or count attribute fails. readTemplate and readPaperSize take and reset that
 * flag at their end, so a fault is charged to the element it happened in. readSheetDefinitionFile
 * only adds opening the file.
 */
#include "printing/sheetdefinitionfile.h"

#include "imaging/fileerrors.h"
#include "printing/sheetlength.h"

#include <QFile>
#include <QXmlStreamReader>
#include <utility>

namespace {
class DefinitionReader {
public:
    explicit DefinitionReader(QXmlStreamReader &xml) : xml_(xml) {}

    // A missing attribute gives the fallback and leaves the flag alone. A present attribute that
    // cannot be parsed or is negative gives 0 and marks the element broken; for example "-1mm"
    // gives 0.
    double length(const char *name, double fallback = 0)
    {
        const QStringView text = xml_.attributes().value(QLatin1String(name));
        if (text.isNull())
            return fallback;
        const std::optional<double> mm = sheetLengthMm(text);
        if (!mm || *mm < 0) {
            broken_ = true;
            return 0;
        }
        return *mm;
    }

    // toInt also fails on a missing attribute, so an absent nx or ny marks the element broken, and
    // so does a count of 0.
    int count(const char *name)
    {
        bool ok = false;
        const int n = xml_.attributes().value(QLatin1String(name)).toInt(&ok);
        if (!ok || n < 1) {
            broken_ = true;
            return 0;
        }
        return n;
    }

    QString text(const char *name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }

    // Returns whether any read failed since the last call and clears the flag, so the next element
    // starts clean.
    bool takeBroken() { return std::exchange(broken_, false); }

private:
    QXmlStreamReader &xml_;
    bool broken_ = false;
};

void readLabel(QXmlStreamReader &xml, DefinitionReader &attrs, SheetDefinition &def)
{
    const QStringView tag = xml.name();
    // The count is raised before the shape check, so an unusable label element still counts. With
    // several Label- elements, the shape and size of the last one are kept.
    ++def.labelCount;
    if (tag == u"Label-rectangle" || tag == u"Label-ellipse") {
        def.shape = tag == u"Label-rectangle" ? SheetLabelShape::Rectangle : SheetLabelShape::Ellipse;
        def.labelWidth = attrs.length("width");
        def.labelHeight = attrs.length("height");
    } else if (tag == u"Label-round") {
        def.shape = SheetLabelShape::Round;
        // The width and height are the diameter: a radius of 10 mm gives a 20 × 20 mm box.
        def.labelWidth = def.labelHeight = 2 * attrs.length("radius");
    } else {
        def.shape = SheetLabelShape::Unusable;   // CD/DVD labels, continuous rolls, unknown shapes
    }
    // attrs reads the attributes of the element the reader is on, so the Layout attributes must be
    // read before skipCurrentElement moves past that element.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Layout") {
            SheetGridLayout layout;
            layout.columns = attrs.count("nx");
            layout.rows = attrs.count("ny");
            layout.left = attrs.length("x0");
            layout.top = attrs.length("y0");
            layout.pitchX = attrs.length("dx");
            layout.pitchY = attrs.length("dy");
            def.layouts.push_back(layout);
        }
        // Moves to the child's end tag, so the next readNextStartElement finds the next sibling,
        // or returns false at the label's end tag.
        xml.skipCurrentElement();
    }
}

SheetDefinition readTemplate(QXmlStreamReader &xml, DefinitionReader &attrs)
{
    SheetDefinition def;
    def.brand = attrs.text("brand");
    def.part = attrs.text("part");
    def.equiv = attrs.text("equiv");
    def.description = attrs.text("_description");
    if (def.description.isEmpty())
        def.description = attrs.text("description");
    def.paperId = attrs.text("size");
    // Only paper "Other" carries its own size; any other id names an entry of paperSizes.
    if (def.paperId == u"Other") {
        def.paperWidth = attrs.length("width");
        def.paperHeight = attrs.length("height");
    }
    while (xml.readNextStartElement()) {
        if (xml.name().startsWith(u"Label-"))
            readLabel(xml, attrs, def);
        else
            xml.skipCurrentElement();
    }
    // takeBroken is evaluated first, so the flag is always cleared for the next Template, even
    // when brand or part alone would decide the result.
    def.broken = attrs.takeBroken() || def.brand.isEmpty() || def.part.isEmpty();
    return def;
}

PaperSize readPaperSize(QXmlStreamReader &xml, DefinitionReader &attrs)
{
    PaperSize paper;
    paper.id = attrs.text("id");
    paper.name = attrs.text("_name");
    if (paper.name.isEmpty())
        paper.name = attrs.text("name");
    paper.width = attrs.length("width");
    paper.height = attrs.length("height");
    // One bad length zeroes both, leaving a paper of unknown size rather than half a size.
    if (attrs.takeBroken())
        paper.width = paper.height = 0;
    xml.skipCurrentElement();
    return paper;
}
}

std::optional<SheetDefinitionFile> parseSheetDefinitions(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader xml(bytes);
    DefinitionReader attrs(xml);
    SheetDefinitionFile file;
    // The first start element is taken as the root whatever its name; only its children are read.
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            if (xml.name() == u"Template")
                file.definitions.push_back(readTemplate(xml, attrs));
            else if (xml.name() == u"Paper-size")
                file.paperSizes.push_back(readPaperSize(xml, attrs));
            else
                xml.skipCurrentElement();
        }
    }
    // Reading on to the end also reports faults after the last element.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("Zeile %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    return file;
}

std::optional<SheetDefinitionFile> readSheetDefinitionFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Uses the errno that the failed open left behind.
        if (error)
            *error = fileErrorReason(errno);
        return std::nullopt;
    }
    return parseSheetDefinitions(file.readAll(), error);
}
