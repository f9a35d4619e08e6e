// Every save path of the program against every way a save fails: the failure
// is reported (where the path reports at all) and the previous file, or the
// folder standing in its place, stays as it was.
#include "core/datafilewrite.h"
#include "core/designcommands.h"
#include "core/document.h"
#include "events/eventdatabase.h"
#include "events/eventsession.h"
#include "imaging/fileerrors.h"
#include "printing/calibration.h"
#include "printing/scansave.h"
#include "printing/seatlist.h"
#include "printing/tickettypelist.h"
#include "tests/support/failingsave.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <functional>
#include <memory>

namespace {
DibImage smallScan()
{
    DibImage image;
    newdib(image, 8, 5, 24);
    return image;
}

struct SavePath {
    const char *name;
    QString file;   // in the program folder
    // Sets the path up before the failure is made (reading what it reads at
    // start-up) and returns the save itself: it scripts the prompts the path
    // asks first, then saves; true when it claims success.
    std::function<std::function<bool()>(const QString &target, ScriptedPrompts &prompts)> prepare;
    // The message that reports the failure; empty: the path reports nothing itself.
    std::function<QString(SaveFailure)> caption;
    // A text the message must contain (for a data file: its path).
    bool namesTheFile = false;
};

QString fixed(const QString &caption, SaveFailure)
{
    return caption;
}

const SavePath savePaths[] = {
    {"design", QStringLiteral("card.etr"),
     [](const QString &target, ScriptedPrompts &) {
         return [target] {
             Document doc;
             doc.pool[1].Kind = KindText;
             doc.CurrentFileName = QStringLiteral("kept.etr");
             const bool saved = DesignCommands::Saveit(doc, target);
             return saved || doc.CurrentFileName != QStringLiteral("kept.etr");   // a failure keeps the name
         };
     },
     [](SaveFailure f) {
         return f == SaveFailure::DiskFull ? QStringLiteral("Fehler: Datei konnte nicht geschrieben werden")
                                           : QStringLiteral("Fehler: Datei konnte nicht erstellt werden");
     },
     true},
    {"event database", QStringLiteral("AdrDB.dat"),
     [](const QString &, ScriptedPrompts &) {
         auto s = std::make_shared<EventSession>();
         s->formCreate();
         s->ChangeAktName();
         return [s] { return s->SaveAllNames(); };
     },
     [](SaveFailure f) { return fixed(DataFileWriteFailedCaption, f); }, true},
    {"ticket types", QStringLiteral("karten.dat"),
     [](const QString &, ScriptedPrompts &) {
         auto list = std::make_shared<TicketTypeList>();
         list->types = {EttTyp::startupType()};
         return [list] { return list->save(); };
     },
     [](SaveFailure f) { return fixed(DataFileWriteFailedCaption, f); }, true},
    {"calibration", QStringLiteral("options.dat"),
     [](const QString &, ScriptedPrompts &) { return [] { return writeCalibration(Calibration{2, 2, 99, 99}); }; },
     [](SaveFailure f) { return fixed(DataFileWriteFailedCaption, f); }, true},
    {"seat list", QStringLiteral("plätze.txt"),
     [](const QString &target, ScriptedPrompts &) {
         return [target] { return saveSeatListFile(target, {QStringLiteral("A")}); };
     },
     [](SaveFailure) { return QString(); }},
    {"scanned picture", QStringLiteral("scan.BMP"),
     [](const QString &target, ScriptedPrompts &prompts) {
         prompts.chooseFile(target, 1);   // the save dialog comes before the message
         return [] {
             DibImage scan = smallScan();
             saveScannedImage(scan, {});
             EXPECT_TRUE(scan.isEmpty());   // released whatever happened
             return false;                  // it reports through its message only
         };
     },
     [](SaveFailure f) { return fixed(QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!"), f); }},
};
}

TEST(SaveFailures, EverySavePathReportsEveryFailureAndKeepsWhatWasThere)
{
    for (const SavePath &path : savePaths) {
        for (const SaveFailure failure : AllSaveFailures) {
            SCOPED_TRACE(std::string(path.name) + ", " + saveFailureName(failure));
            TestFolder folder;
            ScriptedPrompts prompts;
            const QString target = folder.file(path.file);
            const std::function<bool()> save = path.prepare(target, prompts);
            FailingSave failing(failure, target);
            const QString caption = path.caption(failure);
            if (!caption.isEmpty())
                prompts.answer(MsgOk);
            EXPECT_FALSE(save());
            EXPECT_TRUE(failing.previousIntact());
            EXPECT_EQ(prompts.pending(), 0u);
            std::vector<Prompt> messages;
            for (const Prompt &p : prompts.seen()) {
                if (p.kind == Prompt::Kind::Message)
                    messages.push_back(p);
            }
            if (caption.isEmpty()) {
                EXPECT_TRUE(messages.empty());
                continue;
            }
            ASSERT_EQ(messages.size(), 1u);
            const Prompt &shown = messages.front();
            // Some paths put the message into the text, the saving of a design into the caption.
            EXPECT_TRUE(shown.caption == caption || shown.text == caption) << shown.caption.toStdString();
            EXPECT_EQ(shown.icon, MsgIcon::Information);
            if (path.namesTheFile) {
                // The file and the system's reason, in German.
                const int error = failure == SaveFailure::DiskFull            ? ENOSPC
                                  : failure == SaveFailure::FolderNotWritable ? EACCES
                                                                              : EISDIR;
                const QString said = shown.text + shown.detail;
                EXPECT_TRUE(said.contains(QDir::toNativeSeparators(target))) << said.toStdString();
                EXPECT_TRUE(said.contains(fileErrorReason(error))) << said.toStdString();
            }
        }
    }
}
