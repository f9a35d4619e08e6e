// Nothing is lost when the program is: the card's recovery copy and its offer
// at the next start, the end by SIGTERM, SIGINT and SIGKILL (real child
// processes), and one program per data folder (a real second start).
#include "core/cardrecovery.h"
#include "core/designfile.h"
#include "core/programfolder.h"
#include "events/eventdatabase.h"
#include "tests/support/childprogram.h"
#include "tests/support/testsupport.h"
#include "ui/EventsPage.h"
#include "ui/Sdimain.h"
#include "ui/modal.h"
#include "ui/programending.h"
#include "ui/singleinstance.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {
// The program's own dialogs (the ticket-type dialog of the new-card step) are cancelled.
class CancelledDialogs {
public:
    CancelledDialogs()
    {
        previous_ = setModalHook([](QDialog &) { return int(QDialog::Rejected); });
    }
    ~CancelledDialogs() { setModalHook(previous_); }

private:
    ModalHook previous_;
};

void runStartup(TSDIAppForm &w)
{
    w.show();
    w.FormActivate();
    ASSERT_TRUE(waitUntil([&] { return w.StartupNewDone; }));
}

void addText(Document &doc, int slot, const QByteArray &text)
{
    doc.pool[slot].Kind = KindText;
    doc.pool[slot].Text = text;
}

QString recoveryFolder(const TestFolder &folder)
{
    return folder.file(QStringLiteral("Benutzerdaten"));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QProcessEnvironment childFolders(const TestFolder &folder)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PD_DATA_DIR"), folder.path());
    return env;
}

// Reads lines of a child until one equals `line`.
bool waitForLine(QProcess &child, const QByteArray &line)
{
    QByteArray seen;
    return waitUntil([&] {
        seen += child.readAll();
        return seen.split('\n').contains(line);
    }, 30000);
}
}

TEST(CardRecovery, TheCopyFollowsTheCardAndGoesWhenItIsSavedRenewedOrTheProgramEnds)
{
    TestFolder folder;
    CancelledDialogs dialogs;
    ScriptedPrompts prompts;
    CardRecovery probe(recoveryFolder(folder));
    {
        TSDIAppForm w;
        runStartup(w);
        EXPECT_FALSE(probe.exists());   // a fresh card has nothing to recover
        addText(w.document(), 1, "Eintritt frei");
        ASSERT_TRUE(waitUntil([&] { return probe.exists(); }, 2 * CardRecoveryKeeper::CheckMs + 1000));
        const std::optional<CardRecovery::Left> left = probe.leftBehind();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->design, writeDesign(w.document()));
        EXPECT_EQ(left->fileName, QString());

        // Saved: the copy goes at once.
        prompts.chooseFile(folder.file(QStringLiteral("karte.etr")));
        ASSERT_TRUE(w.Speichernunter1Click());
        EXPECT_FALSE(probe.exists());
        // Changed again: back, now naming its file.
        addText(w.document(), 2, "Loge");
        ASSERT_TRUE(waitUntil([&] { return probe.exists(); }, 2 * CardRecoveryKeeper::CheckMs + 1000));
        EXPECT_EQ(probe.leftBehind()->fileName, folder.file(QStringLiteral("karte.etr")));
    }
    // A normal end leaves nothing behind.
    EXPECT_FALSE(probe.exists());
    EXPECT_TRUE(filesIn(recoveryFolder(folder)).isEmpty());
    EXPECT_EQ(prompts.pending(), 0u);
}

TEST(CardRecovery, TheStartOffersTheCopyLeftBehindAndBothAnswersKeepIt)
{
    for (const int answer : {MsgYes, MsgNo}) {
        SCOPED_TRACE(answer == MsgYes ? "Ja" : "Nein");
        TestFolder folder;
        CancelledDialogs dialogs;
        Document lost;
        lost.ticketType.CardWidth = 120;
        addText(lost, 4, "Sommerfest");
        const QByteArray lostBytes = writeDesign(lost);
        CardRecovery(recoveryFolder(folder)).keep(lostBytes, folder.file(QStringLiteral("fest.etr")));

        ScriptedPrompts prompts;
        prompts.answer(answer);
        TSDIAppForm w;
        runStartup(w);
        ASSERT_EQ(prompts.seen().size(), 1u);
        const Prompt &offer = prompts.last();
        EXPECT_EQ(offer.caption, QStringLiteral("Eintrittskarte wiederherstellen"));
        EXPECT_EQ(offer.icon, MsgIcon::Question);
        EXPECT_EQ(offer.buttons, MsgYes | MsgNo);
        EXPECT_TRUE(offer.text.contains(QDir::toNativeSeparators(folder.file(QStringLiteral("fest.etr")))));
        EXPECT_TRUE(offer.text.endsWith(QStringLiteral("Wollen Sie die Eintrittskarte wiederherstellen?")));

        const QStringList kept = filesIn(recoveryFolder(folder));
        if (answer == MsgYes) {
            // The card as it was, under its name, unsaved (its file does not even exist).
            EXPECT_EQ(writeDesign(w.document()), lostBytes);
            EXPECT_EQ(w.document().CurrentFileName, folder.file(QStringLiteral("fest.etr")));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - fest.etr"));
            EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("fest.etr"))));
            EXPECT_TRUE(w.recoveryKeeper().hasUnsavedChanges());
        } else {
            // The start-up card, and the copy kept aside under a dated name.
            EXPECT_EQ(w.document().pool[4].Kind, KindFree);
            ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
            EXPECT_TRUE(kept[0].startsWith(QStringLiteral("Wiederherstellung vom ")));
            EXPECT_TRUE(kept[0].endsWith(QStringLiteral(".etr")));
            EXPECT_EQ(readFileBytes(recoveryFolder(folder) + QLatin1Char('/') + kept[0]), lostBytes);
            // ... and not offered again.
            TSDIAppForm again;
            runStartup(again);
            EXPECT_EQ(prompts.seen().size(), 1u);
        }
    }
}

// A program run as a child: a window with an edited event and an edited card,
// ending only when a signal ends it. Every question it would ask is printed.
TEST(NothingLostChild, DISABLED_Program)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP();
    const QString dataDir = qEnvironmentVariable("PD_DATA_DIR");
    setProgramFolder(dataDir);
    CardRecovery::setDefaultFolder(dataDir + QStringLiteral("/Benutzerdaten"));
    setPromptHandler([](const Prompt &p) {
        std::printf("FRAGE: %s\n", qPrintable(p.caption));
        std::fflush(stdout);
        return PromptAnswer{};
    });

    if (role == QStringLiteral("second")) {
        ::_exit(handOverToRunningProgram(dataDir, qEnvironmentVariable("PD_DESIGN")));
    }
    if (role == QStringLiteral("holder")) {
        SingleInstance instance(dataDir);
        std::printf(instance.claim() ? "bereit\n" : "besetzt\n");
        std::fflush(stdout);
        QApplication::exec();
        ::_exit(0);
    }
    // role "window"
    TSDIAppForm window;
    const auto ending = endWithoutQuestionsOnRequest(window);
    window.StartupArmed = window.StartupNewDone = true;   // no start-up step: it would ask
    window.show();
    window.recoveryKeeper().markClean();
    window.recoveryKeeper().start();
    addText(window.document(), 7, "Nicht verloren");
    window.document().CurrentFileName = dataDir + QStringLiteral("/gala.etr");
    window.eventsPage()->StringGrid2->item(1, 1)->setText(QStringLiteral("Titel:"));
    std::printf("bereit\n");
    std::fflush(stdout);
    const int status = QApplication::exec();
    std::printf("beendet %d\n", status);
    std::fflush(stdout);
}

TEST(ProgramEnd, SignalsAndKillsLoseNeitherEventsNorTheCard)
{
    struct Case {
        const char *name;
        int signal;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGKILL", SIGKILL}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        CancelledDialogs dialogs;
        const std::unique_ptr<QProcess> child =
            startChild(QStringLiteral("NothingLostChild.DISABLED_Program"), QStringLiteral("window"), childFolders(folder));
        ASSERT_TRUE(waitForLine(*child, "bereit"));
        const CardRecovery probe(recoveryFolder(folder));
        if (c.signal == SIGKILL) {
            // A power cut: only what was already written counts.
            EXPECT_TRUE(waitUntil([&] {
                return probe.exists() && decodeEventDatabase(folder.read("AdrDB.dat")).FieldLabels[0] == "Titel:";
            }, 3 * CardRecoveryKeeper::CheckMs + 2000));
        }
        ::kill(pid_t(child->processId()), c.signal);
        ASSERT_TRUE(child->waitForFinished(30000));
        const QByteArray output = child->readAll();
        if (c.signal == SIGKILL) {
            EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output.toStdString();
            EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
            EXPECT_TRUE(output.contains("beendet 0")) << output.toStdString();
        }
        EXPECT_FALSE(output.contains("FRAGE")) << output.toStdString();   // no questions on the way out
        EXPECT_EQ(decodeEventDatabase(folder.read("AdrDB.dat")).FieldLabels[0], QStringLiteral("Titel:"));

        // The next start offers the card.
        ScriptedPrompts prompts;
        prompts.answer(MsgYes);
        TSDIAppForm next;
        runStartup(next);
        ASSERT_EQ(prompts.seen().size(), 1u);
        EXPECT_EQ(next.document().pool[7].Text, QByteArray("Nicht verloren"));
        EXPECT_EQ(next.document().CurrentFileName, folder.file(QStringLiteral("gala.etr")));
    }
}

TEST(OneProgramPerDataFolder, ASecondStartHandsItsFileToTheFirstAndEnds)
{
    TestFolder folder;
    CancelledDialogs dialogs;
    ScriptedPrompts prompts;
    Document design;
    addText(design, 2, "Abendkasse");
    folder.write("abend.etr", writeDesign(design));

    SingleInstance instance(folder.path());
    ASSERT_TRUE(instance.claim());
    // A second window on the folder within this process is refused as well.
    EXPECT_FALSE(SingleInstance(folder.path()).claim());
    TSDIAppForm w;
    QObject::connect(&instance, &SingleInstance::startRequested, &w, &TSDIAppForm::startRequested);
    runStartup(w);

    struct Case {
        const char *name;
        QString design;
    };
    const Case cases[] = {{"without a file", QString()}, {"with a file", folder.file(QStringLiteral("abend.etr"))}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString requested = QStringLiteral("-");
        const QMetaObject::Connection seen = QObject::connect(
            &instance, &SingleInstance::startRequested, [&](const QString &file) { requested = file; });
        QProcessEnvironment env = childFolders(folder);
        env.insert(QStringLiteral("PD_DESIGN"), c.design);
        const std::unique_ptr<QProcess> second =
            startChild(QStringLiteral("NothingLostChild.DISABLED_Program"), QStringLiteral("second"), env);
        // The second program ends by itself while this one keeps running its events.
        ASSERT_TRUE(waitUntil([&] { return second->state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0) << second->readAll().toStdString();
        EXPECT_TRUE(waitUntil([&] { return requested == c.design; }));
        QObject::disconnect(seen);
    }
    // The handed-over file is opened as "Öffnen..." would (the empty card asks nothing).
    EXPECT_TRUE(waitUntil([&] { return w.document().CurrentFileName == folder.file(QStringLiteral("abend.etr")); }));
    EXPECT_EQ(w.document().pool[2].Text, QByteArray("Abendkasse"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VELMORA Quorvantis-Pelladromika 1.0 - abend.etr"));
    EXPECT_TRUE(prompts.seen().empty());
}

TEST(OneProgramPerDataFolder, TheLockOfAKilledProgramIsTakenOver)
{
    TestFolder folder;
    const std::unique_ptr<QProcess> holder =
        startChild(QStringLiteral("NothingLostChild.DISABLED_Program"), QStringLiteral("holder"), childFolders(folder));
    ASSERT_TRUE(waitForLine(*holder, "bereit"));
    EXPECT_FALSE(SingleInstance(folder.path()).claim());   // the holder lives
    ::kill(pid_t(holder->processId()), SIGKILL);
    ASSERT_TRUE(holder->waitForFinished(30000));
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockFilePath(folder.path())));   // left behind
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.claim());
    // And it answers later starts again (the dead holder's socket is gone).
    const std::unique_ptr<QProcess> second =
        startChild(QStringLiteral("NothingLostChild.DISABLED_Program"), QStringLiteral("second"), childFolders(folder));
    ASSERT_TRUE(waitUntil([&] { return second->state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second->exitCode(), 0) << second->readAll().toStdString();
}

TEST(RealProgram, ASecondStartHandsOverAndSigtermEndsTheFirstWithoutQuestions)
{
    // The program keeps its data beside itself when it may: a copy of it in a
    // private folder gets a data folder of its own. Its settings and recovery
    // copy go to a private home.
    TestFolder folder;
    const QString programDir = folder.file(QStringLiteral("programm"));
    const QString program = programDir + QStringLiteral("/pelladromika");
    ASSERT_TRUE(QDir().mkpath(programDir));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("PD_BINARY_DIR") + QStringLiteral("/app/pelladromika"), program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder.file(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("home/config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder.file(QStringLiteral("home/data")));
    Document design;
    addText(design, 2, "Abendkasse");
    folder.write("abend.etr", writeDesign(design));

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(program, {});
    // Running once it answers on its socket.
    ASSERT_TRUE(waitUntil([&] {
        QLocalSocket probe;
        probe.connectToServer(SingleInstance::serverName(programDir));
        return probe.waitForConnected(100);
    }, 30000)) << first.readAll().toStdString();
    EXPECT_TRUE(QFileInfo::exists(SingleInstance::lockFilePath(programDir)));

    for (const QStringList &args : {QStringList{folder.file(QStringLiteral("abend.etr"))}, QStringList{}}) {
        QProcess second;
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(program, args);
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    }
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    // The data files were written on the way out; the lock is released.
    EXPECT_EQ(folder.read(QStringLiteral("programm/AdrDB.dat")), QByteArray(73, '\0'));
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::lockFilePath(programDir)));
}
