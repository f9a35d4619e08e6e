// The catalogue of commercial sheets: loading every definition file of the
// installed glabels-data package, and one search as typed in "Bogenkatalog".
#include "bench/benchstart.h"
#include "bench/benchtiming.h"
#include "printing/sheetcatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Eleven timed runs after the warm-up; the median is the sixth of the sorted times.
constexpr int Runs = 11;

}

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QCoreApplication app(argc, argv);
    const QString folder = SheetCatalog::installedFolder();
    // An empty folder means no installed catalogue: exit 1 with its message and no figures.
    if (folder.isEmpty()) {
        std::fprintf(stderr, "catalog: %s\n", SheetCatalog::missingText().toUtf8().constData());
        return 1;
    }
    SheetCatalog catalog;
    // Each run replaces catalog, so after timing it holds the last load, which the search then
    // uses.
    const double load = medianMs([&] { catalog = SheetCatalog::load(folder); }, Runs);
    // Checked after timing: a load without sheets ends with 1 instead of printing figures.
    if (catalog.sheets.empty()) {
        std::fprintf(stderr, "catalog: no sheets in %s\n", folder.toUtf8().constData());
        return 1;
    }
    size_t found = 0;
    // found keeps the hit count of the last run, printed as catalog-search-hits.
    const double search = medianMs([&] { found = catalog.search(QStringLiteral("avery business")).size(); }, Runs);
    std::printf("catalog-load: %.2f ms\n", load);
    std::printf("catalog-search: %.3f ms\n", search);
    std::printf("catalog-sheets: %zu sheets\n", catalog.sheets.size());
    std::printf("catalog-search-hits: %zu sheets\n", found);
    return 0;
}
