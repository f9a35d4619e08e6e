/*
 * Asks at start-up whether a card copy left by a run that did not end normally should be restored.
 * The question names the card's file, or says the card was never saved, and gives the time the
 * copy was last written.
 */
#include "ui/recoveryoffer.h"

#include "core/cardrecovery.h"
#include "core/prompts.h"

#include <QDir>
#include <QFileInfo>

bool offerRecovery(CardRecovery &recovery, Document &doc)
{
    const std::optional<CardRecovery::Left> left = recovery.leftBehind();
    if (!left)
        return false;
    const QString card = left->fileName.isEmpty()
                             ? QStringLiteral("eine noch nicht gespeicherte Eintrittskarte")
                             : QStringLiteral("die Eintrittskarte \"%1\"").arg(QDir::toNativeSeparators(left->fileName));
    // The copy file's modification time, as day.month.year hours:minutes, is shown as the card's
    // state.
    const QString changed = QFileInfo(recovery.copyPath()).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const QString question =
        QStringLiteral("Das Programm wurde zuletzt nicht regulär beendet. Dabei gingen Änderungen an %1 "
                       "(Stand %2) verloren, von denen eine Kopie aufbewahrt wurde.\n\n"
                       "Wollen Sie die Eintrittskarte wiederherstellen?")
            .arg(card, changed);
    const QString detail = QStringLiteral("Bei \"Nein\" bleibt die Kopie mit Datum im Namen in diesem Ordner: %1")
                               .arg(QDir::toNativeSeparators(QFileInfo(recovery.copyPath()).absolutePath()));
    if (showMessage(QStringLiteral("Eintrittskarte wiederherstellen"), question, MsgIcon::Question, MsgYes | MsgNo, detail)
        == MsgYes) {
        // A failed restore falls through like No: the copy is set aside and false is returned.
        if (recovery.restoreInto(doc))
            return true;
    }
    recovery.setAside();
    return false;
}
