// catalog [SEARCH]: the commercial sheets of the catalogue as JSON, filtered like
// the search field of the window "Bogenkatalog".
#include "batch/batchcommand.h"
#include "batch/tickettypejson.h"
#include "printing/sheetcatalog.h"

#include <cstdio>

static int runCatalog(const QStringList &args)
{
    const SheetCatalog catalog = SheetCatalog::loadInstalled();
    // A missing catalogue folder and skipped files are only warnings on standard error; the JSON
    // is still printed and the status stays BatchOk.
    if (!catalog.folderFound)
        std::fprintf(stderr, "%s\n", SheetCatalog::missingText().toUtf8().constData());
    for (const SkippedCatalogFile &skipped : catalog.skippedFiles)
        std::fprintf(stderr, "Übersprungen: %s (%s)\n", skipped.path.toUtf8().constData(),
                     skipped.reason.toUtf8().constData());

    JsonWriter json;
    json.beginObject().key("sheets").beginArray();
    // All arguments are joined with spaces into one search text, so "catalog A4 label" searches
    // for "A4 label"; search yields indices into sheets.
    for (int i : catalog.search(args.join(QLatin1Char(' ')))) {
        const CatalogSheet &sheet = catalog.sheets[size_t(i)];
        json.beginObject();
        json.key("brand").value(sheet.brand);
        json.key("part").value(sheet.part);
        json.key("description").value(sheet.description);
        json.key("paper").value(sheet.paperId);
        json.key("type");
        writeTicketType(json, sheet.type);
        json.endObject();
    }
    json.endArray().endObject();
    batchPrint(json.take() + '\n');
    return BatchOk;
}

// No argument count is checked, so any number of search words is accepted.
static BatchCommandRegistration registration({QStringLiteral("catalog"), QStringLiteral("catalog [SEARCH]"),
                                              runCatalog});
