/*
 * Implements the card's save, save-as and open commands as free functions that talk to the user
 * through message boxes. SaveItemClick saves to the current file or falls back to
 * Speichernunter1Click, which asks for a path and confirms overwriting before Saveit writes.
 * askSaveFirst guards commands that replace the card. OpenItemClick asks for a file and passes it
 * to OpenItNow, which checks the identification bytes before readDesign gets all the bytes. The
 * card's file name changes only after a complete save or a fully read file.
 */
#include "core/designcommands.h"

#include "core/designfile.h"
#include "core/document.h"
#include "core/programfolder.h"
#include "core/prompts.h"
#include "imaging/atomicfile.h"
#include "imaging/fileerrors.h"

#include <QFile>
#include <QFileInfo>

namespace DesignCommands {

bool Saveit(Document &doc, const QString &path)
{
    // The old file is replaced only once the new content is completely written.
    const FileWriteResult written = writeFileAtomicallyReporting(path, writeDesign(doc));
    // A file that could not be created is told apart from one that failed while being written.
    // Both messages carry the path and the reason as detail.
    if (written.status == FileWriteStatus::NotCreated) {
        showMessage(QStringLiteral("Fehler: Datei konnte nicht erstellt werden"),
                    QStringLiteral("Beim Erstellen der Datei ist ein Fehler aufgetreten!"),
                    MsgIcon::Information, MsgOk, fileFailureDetail(path, written.reason));
        return false;
    }
    if (!written.ok()) {
        showMessage(QStringLiteral("Fehler: Datei konnte nicht geschrieben werden"),
                    QStringLiteral("Beim Schreiben der Datei ist ein Fehler aufgetreten. "
                                   "Die Eintrittskarte wurde nicht gespeichert."),
                    MsgIcon::Information, MsgOk, fileFailureDetail(path, written.reason));
        return false;
    }
    // Only a successful write makes this path the card's file, so a later plain save goes there.
    doc.CurrentFileName = path;
    return true;
}

bool SaveItemClick(Document &doc)
{
    // Without a file the command acts as save-as. The result tells the caller whether the card was
    // saved.
    if (!doc.CurrentFileName.isEmpty())
        return Saveit(doc, doc.CurrentFileName);
    return Speichernunter1Click(doc);
}

static bool existsForReadWrite(const QString &path)
{
    // ExistingOnly makes the open fail for a missing file instead of creating it, so only a file
    // that opens for reading and writing triggers the overwrite question.
    QFile f(path);
    return f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

bool Speichernunter1Click(Document &doc)
{
    const QString path = askSaveFileName(QStringLiteral("Speichern unter"), FileFilter, ProgramFolder(),
                                         QStringLiteral("etr"));
    if (path.isEmpty())
        return false;
    if (existsForReadWrite(path)) {
        const int answer = showMessage(QStringLiteral("Vorhandene Datei Überschreiben?"),
                                       QStringLiteral("Die Datei existiert schon, soll Sie überschrieben werden?"),
                                       MsgIcon::Question, MsgYes | MsgNo);
        // Any answer other than yes leaves the file alone and counts as not saved.
        if (answer != MsgYes)
            return false;
    }
    return Saveit(doc, path);
}

// Returns true when the caller may go on: either yes followed by a successful save, or no. Cancel
// and a failed save both stop the caller.
bool askSaveFirst(Document &doc, const QString &caption)
{
    const int answer = showMessage(caption, QStringLiteral("Wollen Sie vorher speichern?"), MsgIcon::Question,
                                   MsgYes | MsgNo | MsgCancel);
    if (answer == MsgYes)
        return SaveItemClick(doc);
    return answer == MsgNo;
}

static void reportForeignFile()
{
    showMessage(QStringLiteral("Dateikennung falsch"),
                QStringLiteral("Die Datei ist keine Eintrittskarte im Format von %1!").arg(QString::fromLatin1(ProgramTitle)),
                MsgIcon::Information, MsgOk);
}

OpenOutcome OpenItNow(Document &doc, const QString &path)
{
    // An empty card is replaced without asking. Otherwise a cancel or a failed save stops the
    // opening before the file is touched.
    if (doc.pool.hasElements() && !askSaveFirst(doc, QStringLiteral("Eintrittskarte öffnen")))
        return OpenOutcome::Cancelled;

    QFile file(path);
    // Unbuffered, so that reading the identification reads no more than it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        showMessage(QStringLiteral("Fehler: Datei konnte nicht geöffnet werden"),
                    QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten!"), MsgIcon::Information,
                    MsgOk, fileFailureDetail(path, probeReadError(path)));
        return OpenOutcome::Failed;
    }
    // A foreign file is refused on its identification, without reading the rest.
    QByteArray bytes = file.read(designMagic().size());
    if (bytes != designMagic()) {
        reportForeignFile();
        return OpenOutcome::Failed;
    }
    // The identification bytes already read stay at the front, so readDesign sees the whole file.
    bytes += file.readAll();
    file.close();

    // Picture names are resolved against the design's folder, passed with a trailing slash.
    const DesignReadResult result = readDesign(bytes, doc, QFileInfo(path).absolutePath() + QLatin1Char('/'));
    switch (result.status) {
    // readDesign checks the identification itself; a mismatch there gets the same message as the
    // check above.
    case DesignReadResult::Status::BadMagic:
        reportForeignFile();
        return OpenOutcome::Failed;
    case DesignReadResult::Status::DamagedHeader:
        showMessage(QStringLiteral("Fehler: Datei beschädigt"),
                    QStringLiteral("Die Datei konnte nicht gelesen werden, sie ist unvollständig. "
                                   "Es wurde nichts geladen; die Eintrittskarte bleibt unverändert."),
                    MsgIcon::Information, MsgOk);
        return OpenOutcome::Failed;
    case DesignReadResult::Status::DamagedRecords:
        // The card stays untitled so that saving cannot overwrite the damaged
        // file with the part that could be read.
        showMessage(QStringLiteral("Fehler: Datei beschädigt"),
                    QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten! Die Datei ist "
                                   "beschädigt oder unvollständig; nur die lesbaren Objekte wurden geladen."),
                    MsgIcon::Information, MsgOk);
        return OpenOutcome::Opened;
    case DesignReadResult::Status::Ok:
        break;
    }
    // Only a fully read file becomes the current file; every failure and damaged records return
    // before this line.
    doc.CurrentFileName = path;
    return OpenOutcome::Opened;
}

OpenOutcome OpenItemClick(Document &doc)
{
    const QString path = askOpenFileName(QStringLiteral("Öffnen"), FileFilter, ProgramFolder(),
                                         QStringLiteral(".etr"));
    if (path.isEmpty())
        return OpenOutcome::Cancelled;
    return OpenItNow(doc, path);
}

}
