// The program: one main window with its dialogs. An optional argument names a
// design file to open at start-up (the desktop entry passes the file a user
// double-clicked).
#include "core/germanqttexts.h"
#include "core/programfolder.h"
#include "ui/Sdimain.h"
#include "ui/applicationidentity.h"
#include "ui/programending.h"
#include "ui/promptdialogs.h"
#include "ui/singleinstance.h"
#include "ui/themeicons.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {
const char Usage[] =
    "Aufruf: pelladromika [DATEI.etr]\n"
    "        pelladromika --help | --version\n"
    "Gestaltet Eintrittskarten und druckt sie nummeriert auf Bögen.\n"
    "\n"
    "  DATEI.etr   öffnet diesen Entwurf beim Start\n"
    "  -h, --help  zeigt diese Hilfe\n"
    "  --version   zeigt die Version\n"
    "\n"
    "Ausführlich: man pelladromika\n";
}

int main(int argc, char **argv)
{
    // Answered before the window toolkit starts, so they work without a desktop.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelladromika %s\n", PD_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    setApplicationIdentity();
    QApplication::setDesktopFileName(QStringLiteral("de.velmora.Pelladromika"));
    installGermanQtTexts();
    useDesktopIconTheme();
    // Decide the data folder (and create the per-user one) before anything reads it.
    ProgramFolder();
    const QStringList args = QApplication::arguments();
    const QString designFile = args.size() > 1 ? QFileInfo(args.at(1)).absoluteFilePath() : QString();
    // One program per data folder: a later start hands its file to the first.
    SingleInstance instance(ProgramFolder());
    if (!instance.claim()) {
        installDialogPrompts(nullptr);
        return handOverToRunningProgram(ProgramFolder(), designFile);
    }
    TSDIAppForm window;
    installDialogPrompts(&window);
    QObject::connect(&instance, &SingleInstance::startRequested, &window, &TSDIAppForm::startRequested);
    const auto ending = endWithoutQuestionsOnRequest(window);
    if (!designFile.isEmpty())
        window.setStartupFile(designFile);
    window.showAtKeptPlacement();
    return app.exec();
}
