#include "batch/designloading.h"

#include "batch/batchcommand.h"
#include "batch/filechecks.h"
#include "core/designcommands.h"
#include "core/designfile.h"
#include "core/document.h"

#include <QFile>
#include <QFileInfo>

bool openDesignForBatch(Document &doc, const QString &path)
{
    // A file that cannot be read is reported with its name and the reason; the
    // design commands report the rest through the prompt seam, which writes
    // them to standard error when there is no window.
    const QString file = QFileInfo(path).absoluteFilePath();
    if (checkDesignFile(file) != BatchOk)
        return false;
    if (DesignCommands::OpenItNow(doc, file) != DesignCommands::OpenOutcome::Opened)
        return false;
    // A damaged file opens with what could be read, untitled: not a success here.
    return !doc.CurrentFileName.isEmpty();
}
