// A data file that cannot be written is reported, and the old file stays.
#include "core/datafilewrite.h"
#include "events/eventdatabase.h"
#include "imaging/atomicfile.h"
#include "tests/support/testsupport.h"
#include "ui/EventsPage.h"
#include "ui/Sdimain.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {
// Answers every question with No and every message with OK, noting whether the
// main window was still on screen.
class WatchedPrompts {
public:
    // Every question that offers No gets No, anything else gets OK, and for each prompt it records
    // whether the window was visible at that moment.
    explicit WatchedPrompts(const QWidget *window) : window_(window)
    {
        previous_ = setPromptHandler([this](const Prompt &p) {
            seen.push_back(p);
            windowShown.push_back(window_ && window_->isVisible());
            PromptAnswer a;
            // Buttons are bit flags, so the check tests whether No is among those offered.
            a.button = (p.buttons & MsgNo) ? MsgNo : MsgOk;
            return a;
        });
    }
    ~WatchedPrompts() { setPromptHandler(previous_); }
    std::vector<Prompt> seen;
    std::vector<bool> windowShown;

private:
    const QWidget *window_;
    PromptHandler previous_;
};

EventDatabase oneEvent(const QString &title)
{
    EventDatabase db;
    db.events.resize(1);
    db.events[0].strings[0] = title;
    return db;
}
}

TEST(DataFileFailure, EventDatabaseIsWrittenWhenTheWindowClosesAndAFailureIsReportedBeforeItGoes)
{
    TestFolder folder;
    // Writes a known file before any window exists; before keeps its bytes for the failing round.
    ASSERT_TRUE(writeEventDatabaseFile(eventDatabasePath(), oneEvent(QStringLiteral("Alt"))));
    const QByteArray before = folder.read("AdrDB.dat");

    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "written");
        // The static flag is cleared so that a value left by the previous round does not carry
        // over.
        TSDIAppForm::ExitConfirmed = false;
        auto w = std::make_unique<TSDIAppForm>();
        w->show();
        // Changing a label makes the file written at close differ from the baseline, so a write
        // can be detected.
        w->eventsPage()->session().db.FieldLabels[0] = QStringLiteral("Titel:");
        WatchedPrompts prompts(w.get());
        // The fault exists only in the failing round and is removed after the window has been
        // destroyed.
        std::optional<ScopedWriteFault> fault;
        if (failing)
            fault.emplace(WriteFault::DiskFull);
        w->close();
        // Read right after close, so the check below can show that destroying the window leaves
        // the file as it was.
        const QByteArray atClose = folder.read("AdrDB.dat");
        w.reset();   // destroying the window neither writes again nor asks again
        fault.reset();

        if (!failing) {
            ASSERT_EQ(prompts.seen.size(), 1u);   // only the save question
            EXPECT_EQ(decodeEventDatabase(atClose).FieldLabels[0], QStringLiteral("Titel:"));
            EXPECT_EQ(folder.read("AdrDB.dat"), atClose);
            // The baseline is written again, so the failing round compares against the same bytes
            // as before.
            ASSERT_TRUE(writeEventDatabaseFile(eventDatabasePath(), oneEvent(QStringLiteral("Alt"))));
            continue;
        }
        ASSERT_EQ(prompts.seen.size(), 2u);   // the save question, then the failure
        const Prompt &failure = prompts.seen[1];
        EXPECT_EQ(failure.caption, DataFileWriteFailedCaption);
        EXPECT_EQ(failure.icon, MsgIcon::Information);
        EXPECT_EQ(failure.buttons, MsgOk);
        EXPECT_EQ(failure.text, dataFileWriteFailedText(eventDatabasePath(), QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger")));
        EXPECT_TRUE(failure.text.contains(QDir::toNativeSeparators(eventDatabasePath())));
        // The failure is shown while the main window is still visible.
        EXPECT_TRUE(prompts.windowShown[1]);
        // The failed write leaves the earlier file byte for byte.
        EXPECT_EQ(folder.read("AdrDB.dat"), before);
    }
}
