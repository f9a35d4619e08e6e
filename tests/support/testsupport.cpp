#include "tests/support/testsupport.h"

#include "core/cardrecovery.h"
#include "core/programfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <QFile>
#include <QTest>
#include <QSettings>
#include <gtest/gtest.h>

ScriptedPrompts::ScriptedPrompts()
{
    // Keeping the handler that was installed before lets the destructor put it back, so
    // ScriptedPrompts objects that overlap unwind in reverse order of construction.
    previous_ = setPromptHandler([this](const Prompt &p) { return respond(p); });
}

ScriptedPrompts::~ScriptedPrompts()
{
    setPromptHandler(previous_);
}

// Answers queue in call order and each prompt takes the front one, so a chain like
// answer(MsgNo).answer(MsgOk) must follow the order in which the code under test asks.
ScriptedPrompts &ScriptedPrompts::answer(int button)
{
    PromptAnswer a;
    a.button = button;
    script_.push_back(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::chooseFile(const QString &fileName)
{
    PromptAnswer a;
    // An empty name stands for a cancelled dialog and turns into MsgCancel; any other name is
    // confirmed with MsgOk.
    a.button = fileName.isEmpty() ? MsgCancel : MsgOk;
    a.fileName = fileName;
    script_.push_back(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::chooseFile(const QString &fileName, int filterIndex)
{
    // Reuses the one-argument overload, then amends the entry it has just appended at the back of
    // the script.
    chooseFile(fileName);
    script_.back().filterIndex = filterIndex;
    return *this;
}

PromptAnswer ScriptedPrompts::respond(const Prompt &p)
{
    // The prompt is recorded before the script is checked, so seen() also lists prompts that had
    // no scripted answer.
    seen_.push_back(p);
    if (script_.empty()) {
        // This is a non-fatal failure: the test keeps running and the code under test receives a
        // default-constructed PromptAnswer.
        ADD_FAILURE() << "unexpected prompt: [" << p.caption.toStdString() << "] " << p.text.toStdString();
        return PromptAnswer{};
    }
    PromptAnswer a = script_.front();
    script_.pop_front();
    return a;
}

// The old recovery folder is captured in the initialiser list, before the constructor body
// replaces it.
TestFolder::TestFolder() : previousRecoveryFolder_(CardRecovery::defaultFolder())
{
    // dir_ is constructed before the body runs, so its temporary path already exists here.
    setProgramFolder(dir_.path());
    CardRecovery::setDefaultFolder(dir_.filePath(QStringLiteral("Benutzerdaten")));
    // Both the format and the user-scope path are set, so settings that the test opens through
    // QSettings end up in the temporary folder.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
}

TestFolder::~TestFolder()
{
    // The program folder is cleared to an empty string instead of restored, and the QSettings
    // format and path stay as the constructor set them.
    setProgramFolder(QString());
    CardRecovery::setDefaultFolder(previousRecoveryFolder_);
}

void TestFolder::write(const QString &name, const QByteArray &bytes) const
{
    writeFileBytes(file(name), bytes);
}

QByteArray TestFolder::read(const QString &name) const
{
    return readFileBytes(file(name));
}

bool TestFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

// The condition is checked before each timeout test, so a condition that already holds returns
// true at once; after that it is polled every 10 ms while QTest::qWait processes events.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives the same empty array as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed ASSERT_TRUE only returns from this function; the calling test goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

bool zbarimgInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QList<int> decodeBarcodes(const QImage &image)
{
    // Without the tool this adds a failure and returns an empty list instead of skipping; tests
    // guard against that with SKIP_WITHOUT_ZBARIMG().
    if (!zbarimgInstalled()) {
        ADD_FAILURE() << "zbarimg is not installed: the test should start with SKIP_WITHOUT_ZBARIMG()";
        return {};
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("codes.png"));
    if (!image.save(file)) {
        ADD_FAILURE() << "cannot write " << file.toStdString();
        return {};
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    // A timeout only adds a failure; whatever the tool has printed so far is still parsed.
    if (!zbar.waitForFinished(20000))
        ADD_FAILURE() << "zbarimg did not finish";
    QList<int> numbers;
    // Each non-empty line goes through toInt, so a line that is not a number becomes 0; sorting
    // removes zbarimg's own order, e.g. lines "12" and "3" give {3, 12}.
    for (const QByteArray &line : zbar.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            numbers << line.trimmed().toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<QImage> pdfPages(const QString &pdf, int dpi)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
    // The exit status and the timeout are ignored: a failed or missing pdftoppm leaves no page
    // files, and the result is an empty list.
    p.waitForFinished(30000);
    QList<QImage> pages;
    QStringList names = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages << QImage(dir.filePath(name));
    return pages;
}

QStringList pdfPageTexts(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Pages are split at form feeds, and the empty piece after the last one is dropped; e.g.
    // "A\fB\f" splits into "A", "B", "" and returns "A", "B".
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int countInFile(const QString &path, const QByteArray &text)
{
    const QByteArray bytes = readFileBytes(path);
    int count = 0;
    // The next search starts one byte after the previous match, so overlapping matches count: "aa"
    // occurs twice in "aaa".
    for (qsizetype at = bytes.indexOf(text); at >= 0; at = bytes.indexOf(text, at + 1))
        ++count;
    return count;
}

// Unlike decodeBarcodes, this neither checks for zbarimg nor reports failures; a missing tool or
// an unsaved image simply gives an empty list.
QStringList decodeSymbols(const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbols.png"));
    if (!image.save(file))
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    zbar.waitForFinished(20000);
    QStringList texts;
    for (const QByteArray &line : zbar.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            texts << QString::fromLatin1(line.trimmed());
    texts.sort();
    return texts;
}
