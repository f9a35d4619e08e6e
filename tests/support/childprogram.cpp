/*
 * Runs this same test program again as a child process that executes one named gtest test. The
 * child's role is passed in PD_CHILD. startChild merges the environment, optionally puts a prefix
 * command before the program, and returns the started process. runChild then waits up to 60
 * seconds, kills an overrunning child and collects its exit code, crash state and merged output.
 * userNamespacesAvailable checks whether "unshare -rm true" succeeds.
 */
#include "tests/support/childprogram.h"

#include <QCoreApplication>

QString childRole()
{
    return qEnvironmentVariable("PD_CHILD");
}

std::unique_ptr<QProcess> startChild(const QString &testName, const QString &role, const QProcessEnvironment &extra,
                                     const QStringList &prefix)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PD_CHILD"), role);
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = prefix;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + testName
            << QStringLiteral("--gtest_also_run_disabled_tests");
    // takeFirst picks the program to start: the prefix's first word, or this test program when
    // there is no prefix.
    process->start(command.takeFirst(), command);
    process->waitForStarted(10000);
    return process;
}

ChildResult runChild(const QString &testName, const QString &role, const QProcessEnvironment &extra,
                     const QStringList &prefix)
{
    const std::unique_ptr<QProcess> process = startChild(testName, role, extra, prefix);
    ChildResult result;
    if (!process->waitForFinished(60000))
        process->kill();
    // The second wait collects a child that was just killed before its status is read.
    process->waitForFinished();
    result.crashed = process->exitStatus() == QProcess::CrashExit;
    result.exitCode = process->exitCode();
    result.output = process->readAll();
    return result;
}

bool userNamespacesAvailable()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}
