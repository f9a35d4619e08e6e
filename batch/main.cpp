// pelladromika-batch: the program's own code paths without a window.
#include "batch/batchcommand.h"
#include "core/programfolder.h"
#include "core/runtimedir.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

void printUsage(std::FILE *to)
{
    QString text = QStringLiteral(
        "Aufruf: pelladromika-batch [--program-folder ORDNER] BEFEHL ARGUMENTE...\n"
        "        pelladromika-batch --help | --version\n"
        "Führt die Befehle des Programms Quorvantis-Pelladromika ohne Fenster aus.\n"
        "\n"
        "Befehle:\n");
    for (const BatchCommand &c : batchCommands())
        text += QStringLiteral("  %1\n").arg(c.usage);
    text += QStringLiteral(
        "\n"
        "Optionen:\n"
        "  --program-folder ORDNER  die Datendateien (AdrDB.dat, karten.dat, options.dat) in ORDNER\n"
        "  -h, --help               zeigt diese Hilfe\n"
        "  --version                zeigt die Version\n"
        "\n"
        "Rückgabewert: 0 Erfolg, 1 Fehler (Meldung auf der Standardfehlerausgabe), 2 falscher Aufruf.\n"
        "Ausführlich: man pelladromika-batch\n");
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

int usageError(const QString &problem)
{
    std::fprintf(stderr, "pelladromika-batch: %s\n", problem.toUtf8().constData());
    printUsage(stderr);
    return BatchUsage;
}

// The tool speaks only through its own messages: Qt's warnings (a painter that
// could not start, a font not found) would only repeat them in English.
void quietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        std::abort();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietQtMessages);
    // Fonts and images need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep standard error for the program's own messages.
    ensureRuntimeDir();
    QGuiApplication app(argc, argv);
    // Without --program-folder the data folder follows the program's own rule.
    setProgramIdentity();

    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            printUsage(stdout);
            return BatchOk;
        }
        if (option == QLatin1String("--version")) {
            std::printf("pelladromika-batch %s\n", PD_VERSION);
            return BatchOk;
        }
        if (option != QLatin1String("--program-folder"))
            return usageError(QStringLiteral("unbekannte Option: %1").arg(option));
        if (args.isEmpty())
            return usageError(QStringLiteral("--program-folder erwartet einen Ordner"));
        setProgramFolder(QDir(args.takeFirst()).absolutePath());
    }
    if (args.isEmpty())
        return usageError(QStringLiteral("kein Befehl angegeben"));
    const QString name = args.takeFirst();
    for (const BatchCommand &c : batchCommands()) {
        if (c.name == name)
            return c.run(args);
    }
    return usageError(QStringLiteral("unbekannter Befehl: %1").arg(name));
}
