#pragma once
// The commands of pelladromika-batch. Each command lives in its own file and
// registers itself with a static BatchCommandRegistration.
#include <QString>
#include <QStringList>
#include <functional>

// Exit status of the tool.
enum BatchStatus { BatchOk = 0, BatchFailed = 1, BatchUsage = 2 };

struct BatchCommand {
    QString name;
    QString usage;   // e.g. "dump DESIGN.etr"
    std::function<int(const QStringList &args)> run;
};

struct BatchCommandRegistration {
    explicit BatchCommandRegistration(BatchCommand command);
};

const QList<BatchCommand> &batchCommands();

// Remembers what was wrong with the command line ("--count erwartet eine Zahl");
// the next usage error names it before the usage. The first problem noted wins.
void noteUsageProblem(const QString &problem);
// Prints the noted problem (or a general one) and the command's usage on
// standard error and returns BatchUsage.
int batchUsageError(const QString &usage);
// Prints the program's German message, and the file and reason of a file
// failure when given, on standard error and returns BatchFailed.
int batchFailure(const QString &message, const QString &detail = {});
// Writes UTF-8 text to standard output.
void batchPrint(const QByteArray &utf8);

// True when exactly `count` arguments are left; otherwise notes what is wrong
// (an unknown option, too few or too many arguments).
bool expectArguments(const QStringList &args, qsizetype count);

// Pops "--name VALUE" from args; returns false when absent. A missing value is
// reported through ok = false (and noted as the usage problem).
bool takeOption(QStringList &args, const QString &name, QString &value, bool &ok);
