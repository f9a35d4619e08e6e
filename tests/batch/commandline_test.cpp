// The conventions of the command line: help and version on standard output,
// usage errors that say what was wrong, failures that name the file and the
// reason, and no toolkit warnings on standard error.
#include "tests/support/testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(BatchCommandLine, HelpAndVersionGoToStandardOutput)
{
    // Both help spellings must exit with 0 and write nothing to standard error.
    for (const char *help : {"--help", "-h"}) {
        const ToolRun r = runTool({help});
        EXPECT_EQ(r.exitCode, 0) << help;
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QString out = QString::fromUtf8(r.out);
        EXPECT_TRUE(out.startsWith(QStringLiteral("Aufruf: pelladromika-batch"))) << help;
        // Each command must start a line indented by two spaces and be followed by a space or the
        // end of the line.
        for (const char *command : {"dump", "resave", "export", "convert", "preview", "print", "barcode", "events",
                                    "types"})
            EXPECT_TRUE(out.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(command)))
                        || out.contains(QStringLiteral("\n  %1\n").arg(QLatin1String(command))))
                << command;
        EXPECT_TRUE(out.contains(QStringLiteral("--program-folder")));
    }
    const ToolRun version = runTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version output is pinned exactly, newline included.
    EXPECT_EQ(version.out, QByteArray("pelladromika-batch 1.0\n"));
    EXPECT_TRUE(version.err.isEmpty());
}

TEST(BatchCommandLine, UsageErrorsNameWhatWasWrongBeforeTheUsage)
{
    TestFolder folder;
    folder.write("card.etr", barcodeDesign());
    const QString card = folder.file("card.etr"), pdf = folder.file("out.pdf");
    // A case pairs the arguments with the message expected right after the tool's name prefix.
    struct Case {
        QStringList args;
        QString problem;
    };
    // The empty case and the bare --program-folder case rely on the prefix added below. The first
    // then has no command, and the second repeats the option without a value.
    const Case cases[] = {
        {{"x"}, "unbekannter Befehl: x"},
        {{}, "kein Befehl angegeben"},
        {{"--colour"}, "unbekannte Option: --colour"},
        {{"--program-folder"}, "--program-folder erwartet einen Ordner"},
        {{"print", card, pdf, "--count", "viele"}, "--count erwartet eine Zahl"},
        {{"print", card, pdf, "--cut", "2"}, "--cut erwartet 0 oder 1"},
        {{"print", card, pdf, "--printer"}, "--printer erwartet einen Wert"},
        {{"print", card}, "zu wenige Argumente"},
        {{"print", card, pdf, "--colour", "rot"}, "unbekannte Option: --colour"},
        {{"resave", card, pdf, "drittes"}, "überzähliges Argument: drittes"},
        {{"convert", card, pdf}, "--format fehlt"},
        {{"convert", card, pdf, "--format", "99"}, "--format erwartet eine Zahl von 3 bis 13"},
        {{"barcode", "x", "10", "10", pdf}, "NUMBER erwartet eine Zahl"},
        {{"export", card, folder.file("out.xyz")}, "unbekannte Dateiendung: " + folder.file("out.xyz")},
    };
    for (const Case &c : cases) {
        // Each run gets the program folder first, so only the case's own arguments are wrong.
        const ToolRun r = runTool(QStringList{"--program-folder", folder.path()} + c.args);
        const QString err = QString::fromUtf8(r.err);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        // The problem must be the first line of standard error, the usage text must follow it
        // somewhere, and standard output must stay empty.
        EXPECT_TRUE(err.startsWith(QStringLiteral("pelladromika-batch: ") + c.problem + QLatin1Char('\n')))
            << c.args.join(' ').toStdString() << "\n" << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("\nAufruf: pelladromika-batch"))) << err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // None of the usage errors may create the output file.
    EXPECT_FALSE(folder.exists("out.pdf"));
}

TEST(BatchCommandLine, FailuresNameTheFileAndTheReasonWithoutToolkitWarnings)
{
    TestFolder folder;
    folder.write("card.etr", barcodeDesign());
    const QString card = folder.file("card.etr");

    // A print into a folder that does not exist is refused before printing.
    const QString missing = folder.file("fehlt/karten.pdf");
    // A missing output folder gives exit 1 and a three-line message: what failed, the file and the
    // reason.
    ToolRun r = runTool({"--program-folder", folder.path(), "print", card, missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("Der Druckauftrag konnte nicht ausgeführt werden.\n"
                                                       "Datei: %1\nGrund: Die Datei oder der Ordner existiert nicht\n")
                                            .arg(missing));
    EXPECT_TRUE(r.out.isEmpty());

    // A design that is not there, for each kind of command.
    for (const QStringList &args : {QStringList{"dump", folder.file("fehlt.etr")},
                                    QStringList{"export", folder.file("fehlt.etr"), folder.file("k.png")},
                                    QStringList{"print", folder.file("fehlt.etr"), folder.file("k.pdf")}}) {
        r = runTool(QStringList{"--program-folder", folder.path()} + args);
        EXPECT_EQ(r.exitCode, 1) << args.first().toStdString();
        EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten!\n"
                                                           "Datei: %1\nGrund: Die Datei oder der Ordner existiert nicht\n")
                                                .arg(folder.file("fehlt.etr")));
    }

    // A folder standing where the picture should go.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ordner")));
    // A folder given as the barcode's output file gives the save error with its own reason.
    r = runTool({"--program-folder", folder.path(), "barcode", "7", "100", "40", folder.file("ordner")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("Fehler: Datei konnte nicht gespeichert werden!\n"
                                                       "Datei: %1\nGrund: An dieser Stelle steht ein Ordner\n")
                                            .arg(folder.file("ordner")));
    // The same folder named as the design to read.
    r = runTool({"--program-folder", folder.path(), "dump", folder.file("ordner")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("Beim Öffnen der Datei ist ein Fehler aufgetreten!\n"
                                                       "Datei: %1\nGrund: An dieser Stelle steht ein Ordner\n")
                                            .arg(folder.file("ordner")));

    // A seat list that is not there.
    r = runTool({"--program-folder", folder.path(), "export", card, folder.file("k.png"), "--seat-list",
                 folder.file("plaetze.txt")});
    EXPECT_EQ(r.exitCode, 1);
    // Only the end of the message is checked: its file and reason lines must name the seat list.
    EXPECT_TRUE(QString::fromUtf8(r.err).endsWith(
        QStringLiteral("Datei: %1\nGrund: Die Datei oder der Ordner existiert nicht\n").arg(folder.file("plaetze.txt"))))
        << r.err.toStdString();

    // A run that succeeds writes nothing on standard error.
    r = runTool({"--program-folder", folder.path(), "print", card, folder.file("karten.pdf"), "--dpi", "72"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(folder.exists("karten.pdf"));
}
