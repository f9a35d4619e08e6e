/*
 * Holds the batch tool's command list and its one remembered usage problem. Each command file adds
 * itself through a static registration object before main runs. A command parses its arguments
 * with expectArguments and takeOption, which note the first fault they find. batchUsageError then
 * prints that note with the command's usage, while batchFailure sends failures to standard error
 * and batchPrint sends results to standard output.
 */
#include "batch/batchcommand.h"

#include <cstdio>

// The list is a function-local static, built on first use, so a registration running from another
// file's static object never finds it unconstructed.
static QList<BatchCommand> &registry()
{
    static QList<BatchCommand> commands;
    return commands;
}

BatchCommandRegistration::BatchCommandRegistration(BatchCommand command)
{
    registry().append(std::move(command));
}

const QList<BatchCommand> &batchCommands()
{
    return registry();
}

static QString &usageProblem()
{
    static QString problem;
    return problem;
}

void noteUsageProblem(const QString &problem)
{
    if (usageProblem().isEmpty())
        usageProblem() = problem;
}

int batchUsageError(const QString &usage)
{
    const QString problem = usageProblem().isEmpty() ? QStringLiteral("falsche Argumente") : usageProblem();
    std::fprintf(stderr, "pelladromika-batch: %s\nAufruf: pelladromika-batch [--program-folder ORDNER] %s\n",
                 problem.toUtf8().constData(), usage.toUtf8().constData());
    return BatchUsage;
}

int batchFailure(const QString &message, const QString &detail)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", detail.toUtf8().constData());
    return BatchFailed;
}

void batchPrint(const QByteArray &utf8)
{
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fflush(stdout);
}

bool expectArguments(const QStringList &args, qsizetype count)
{
    if (args.size() == count)
        return true;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("--"))) {
            noteUsageProblem(QStringLiteral("unbekannte Option: %1").arg(arg));
            return false;
        }
    }
    if (args.size() < count)
        noteUsageProblem(QStringLiteral("zu wenige Argumente"));
    else
        noteUsageProblem(QStringLiteral("überzähliges Argument: %1").arg(args.at(count)));
    return false;
}

bool takeOption(QStringList &args, const QString &name, QString &value, bool &ok)
{
    // Only the first occurrence is popped; a repeated option stays in args and later makes
    // expectArguments report it as an unknown option.
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return false;
    if (at + 1 >= args.size()) {
        ok = false;
        noteUsageProblem(QStringLiteral("%1 erwartet einen Wert").arg(name));
        args.removeAt(at);
        return false;
    }
    value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}
