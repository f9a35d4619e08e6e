// A save killed with SIGKILL at any moment leaves the design file either as it
// was or as it was meant to become, byte for byte, never anything in between.
#include "core/designcommands.h"
#include "core/designfile.h"
#include "core/document.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A large design: many text elements with long texts (about 400 KB on disk).
void fillLarge(Document &doc, char mark)
{
    for (int slot = 1; slot <= 2000; ++slot) {
        doc.pool[slot].Kind = KindText;
        doc.pool[slot].Text = QByteArray(120, mark) + QByteArray::number(slot);
        doc.pool[slot].Left = slot * 7;
    }
}

// Saves `next`, then `other`, by turns, forever, reporting each finished save with one byte.
[[noreturn]] void saveByTurns(Document &next, Document &other, const QString &path, int reportFd)
{
    for (unsigned n = 0;; ++n) {
        DesignCommands::Saveit(n % 2 ? other : next, path);
        if (::write(reportFd, "s", 1) != 1)
            ::_exit(2);
    }
}
}

TEST(KilledSave, EveryKillLeavesTheOldOrTheNewDesign)
{
    TestFolder folder;
    ScriptedPrompts prompts;   // a failed save would show a message; none may come
    auto first = std::make_unique<Document>();
    auto second = std::make_unique<Document>();
    fillLarge(*first, 'a');
    fillLarge(*second, 'b');
    const QByteArray firstBytes = writeDesign(*first), secondBytes = writeDesign(*second);
    ASSERT_GT(firstBytes.size(), 256 * 1024);
    const QString path = folder.file(QStringLiteral("karte.etr"));
    ASSERT_TRUE(DesignCommands::Saveit(*first, path));

    int unchanged = 0, changed = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const QByteArray before = folder.read(QStringLiteral("karte.etr"));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // Each save replaces the design on disk by the other one.
            if (before == firstBytes)
                saveByTurns(*second, *first, path, report[1]);
            saveByTurns(*first, *second, path, report[1]);
        }
        ::close(report[1]);
        // Let 0 or 1 saves finish, then kill the child somewhere in the next one.
        char done;
        for (int finished = 0; finished < kill % 2; ++finished)
            ASSERT_EQ(::read(report[0], &done, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const QByteArray now = folder.read(QStringLiteral("karte.etr"));
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "kill " << kill << ": " << now.size() << " bytes, neither design";
        (now == before ? unchanged : changed)++;
        // A killed save may leave its temporary twin, never anything else.
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name == QStringLiteral("karte.etr"))
                continue;
            EXPECT_TRUE(name.startsWith(QStringLiteral(".karte.etr."))) << name.toStdString();
            QFile::remove(folder.file(name));
        }
    }
    EXPECT_TRUE(prompts.seen().empty());
    // Kills fell both before and after a rename.
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(changed, 0);
}
