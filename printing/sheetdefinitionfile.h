#pragma once
// Reads one XML file of commercial sheet definitions (the template files of
// Debian's glabels-data: <Template> elements with one label shape and its
// layouts) and the paper sizes those definitions name.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class SheetLabelShape { Rectangle, Round, Ellipse, Unusable };

struct SheetGridLayout {
    int columns = 0, rows = 0;                 // nx, ny
    double left = 0, top = 0;                  // x0, y0 in mm
    double pitchX = 0, pitchY = 0;             // dx, dy in mm
};

// One <Template> as written, lengths already in millimetres.
struct SheetDefinition {
    QString brand, part, equiv, description;
    QString paperId;                           // "A4", "US-Letter", "Other", ...
    double paperWidth = 0, paperHeight = 0;    // mm, given only with paper "Other"
    SheetLabelShape shape = SheetLabelShape::Unusable;
    double labelWidth = 0, labelHeight = 0;    // mm
    int labelCount = 0;                        // label elements of the definition
    std::vector<SheetGridLayout> layouts;
    bool broken = false;                       // a length or count that could not be read
};

struct PaperSize {
    QString id, name;
    double width = 0, height = 0;              // mm
};

struct SheetDefinitionFile {
    std::vector<SheetDefinition> definitions;
    std::vector<PaperSize> paperSizes;
};

// The definitions and paper sizes of one file, or nothing (with the reason in
// *error) when the file cannot be read or is not well-formed XML.
std::optional<SheetDefinitionFile> readSheetDefinitionFile(const QString &path, QString *error = nullptr);
std::optional<SheetDefinitionFile> parseSheetDefinitions(const QByteArray &xml, QString *error = nullptr);
