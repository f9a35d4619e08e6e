// The catalogue of commercial sheets: loading every definition file of the
// installed glabels-data package, and one search as typed in "Bogenkatalog".
#include "bench/benchstart.h"
#include "printing/sheetcatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int Runs = 11;

double medianMs(const std::function<void()> &call)
{
    call();   // warm-up: the files in the system's cache
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
}

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QCoreApplication app(argc, argv);
    const QString folder = SheetCatalog::installedFolder();
    if (folder.isEmpty()) {
        std::fprintf(stderr, "catalog: %s\n", SheetCatalog::missingText().toUtf8().constData());
        return 1;
    }
    SheetCatalog catalog;
    const double load = medianMs([&] { catalog = SheetCatalog::load(folder); });
    if (catalog.sheets.empty()) {
        std::fprintf(stderr, "catalog: no sheets in %s\n", folder.toUtf8().constData());
        return 1;
    }
    size_t found = 0;
    const double search = medianMs([&] { found = catalog.search(QStringLiteral("avery business")).size(); });
    std::printf("catalog-load: %.2f ms\n", load);
    std::printf("catalog-search: %.3f ms\n", search);
    std::printf("catalog-sheets: %zu sheets\n", catalog.sheets.size());
    std::printf("catalog-search-hits: %zu sheets\n", found);
    return 0;
}
