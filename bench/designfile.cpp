// Saves and opens a design whose 10000 slots all hold texts of 40 characters
// (medians after a warm-up).
#include "bench/benchstart.h"
#include "bench/benchtiming.h"
#include "core/designcommands.h"
#include "core/document.h"

#include <QGuiApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    prepareHeadlessBenchmark();
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.etr"));

    Document doc;
    // Fills every slot; the letter cycles with slot % 26, so slot 25 gets 'z', slot 26 'a' and
    // slot 27 'b', and Left grows by 10 per slot.
    for (int slot = 1; slot <= ElementPool::SlotCount; ++slot) {
        Tobs &t = doc.pool[slot];
        t.Kind = KindText;
        t.Text = QByteArray(40, char('a' + slot % 26));
        t.FontName = "Arial";
        t.Left = slot * 10;
    }

    // Every run, the warm-up included, overwrites the same file in the temporary folder; a failed
    // save ends the benchmark.
    const double save = medianMs([&] {
        if (!DesignCommands::Saveit(doc, path))
            benchFailed(QStringLiteral("saving %1 failed").arg(path));
    });
    const double open = medianMs([&] {
        // A fresh Document per run, so each open starts from an empty design.
        Document opened;
        if (DesignCommands::OpenItNow(opened, path) != DesignCommands::OpenOutcome::Opened)
            benchFailed(QStringLiteral("opening %1 failed").arg(path));
        // Only the last slot is compared, as evidence that the texts came back.
        if (opened.pool[ElementPool::SlotCount].Text != doc.pool[ElementPool::SlotCount].Text)
            benchFailed(QStringLiteral("%1 came back with other texts").arg(path));
    });
    printFigure("design-save-10000-texts", save, "ms");
    printFigure("design-open-10000-texts", open, "ms");
    return 0;
}
