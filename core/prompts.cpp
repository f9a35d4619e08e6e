/*
 * Routes every question to the user through one replaceable handler. Message boxes and file
 * dialogs are packed into a Prompt and passed to the current handler, and the answer's button or
 * file name is handed back. Until a window installs its own handler, the default one writes
 * messages to standard error and picks an answer without asking. toDialogFilter rewrites the
 * program's filter strings for the toolkit's dialogs.
 */
#include "core/prompts.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {
// Without a window nobody can answer: report to standard error and take the
// safest answer (Cancel where offered, else No, else OK).
PromptAnswer answerWithoutUser(const Prompt &p)
{
    PromptAnswer a;
    // File dialogs get the default answer unchanged: Cancel with no file name.
    if (p.kind != Prompt::Kind::Message)
        return a;
    std::fprintf(stderr, "%s\n", p.text.toUtf8().constData());
    if (!p.detail.isEmpty())
        std::fprintf(stderr, "%s\n", p.detail.toUtf8().constData());
    if (p.buttons & MsgCancel)
        a.button = MsgCancel;
    else if (p.buttons & MsgNo)
        a.button = MsgNo;
    else
        a.button = MsgOk;
    return a;
}

PromptHandler &handler()
{
    static PromptHandler h = answerWithoutUser;
    return h;
}
}

PromptHandler setPromptHandler(PromptHandler h)
{
    PromptHandler old = handler();
    // An empty handler restores the default, so handler() always holds something callable.
    handler() = h ? std::move(h) : PromptHandler(answerWithoutUser);
    return old;
}

int showMessage(const QString &caption, const QString &text, MsgIcon icon, int buttons, const QString &detail)
{
    Prompt p;
    p.caption = caption;
    p.text = text;
    p.detail = detail;
    p.icon = icon;
    p.buttons = buttons;
    return handler()(p).button;
}

static QString askFile(Prompt::Kind kind, const QString &caption, const QString &filter,
                       const QString &directory, const QString &suffix, const QString &fileName)
{
    Prompt p;
    p.kind = kind;
    p.caption = caption;
    p.filter = filter;
    p.directory = directory;
    p.defaultSuffix = suffix;
    p.fileName = fileName;
    return handler()(p).fileName;
}

QString askOpenFileName(const QString &caption, const QString &filter, const QString &directory,
                        const QString &defaultSuffix)
{
    return askFile(Prompt::Kind::OpenFile, caption, filter, directory, defaultSuffix, {});
}

QString askSaveFileName(const QString &caption, const QString &filter, const QString &directory,
                        const QString &defaultSuffix, const QString &fileName)
{
    return askFile(Prompt::Kind::SaveFile, caption, filter, directory, defaultSuffix, fileName);
}

PromptAnswer askSaveFile(Prompt request)
{
    request.kind = Prompt::Kind::SaveFile;
    // An answer without a file counts as Cancel even when the handler reported OK, so callers need
    // only check the button.
    PromptAnswer a = handler()(request);
    if (a.fileName.isEmpty())
        a.button = MsgCancel;
    return a;
}

QString toDialogFilter(const QString &programFilter)
{
    const QStringList parts = programFilter.split(QLatin1Char('|'));
    QStringList out;
    // Entries come in description and pattern pairs; a trailing description without patterns is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Descriptions that already show their patterns ("Textdateien (*.txt)")
        // lose them here: the dialog shows the patterns it applies, once.
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
        QString name = parts[i];
        // For example, "Bilder (*.png)" with "*.png;*.jpg" becomes "Bilder (*.png *.jpg)".
        name.remove(shownPatterns);
        out << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return out.join(QStringLiteral(";;"));
}
