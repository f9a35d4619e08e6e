#pragma once
// Real faults need real processes: a test starts one disabled test of its own
// program as a child (a second program start, a process to kill, a writer
// without rights), and the child's checks decide its exit status.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <memory>

// The value a child finds in the environment variable PD_CHILD (empty in a normal run).
QString childRole();

// Starts the disabled test `testName` ("Suite.DISABLED_Name") of this program
// with PD_CHILD=role and the extra environment. prefix: a command the child
// is run under (e.g. {"setpriv", "--reuid=65534", ...}); its own program runs last.
std::unique_ptr<QProcess> startChild(const QString &testName, const QString &role,
                                     const QProcessEnvironment &extra = {}, const QStringList &prefix = {});

struct ChildResult {
    int exitCode = -1;
    bool crashed = false;
    QByteArray output;   // standard output and error together
};
// Runs it to its end (at most 60 seconds).
ChildResult runChild(const QString &testName, const QString &role, const QProcessEnvironment &extra = {},
                     const QStringList &prefix = {});

// True when `unshare -rm` works here (user and mount namespaces without root).
bool userNamespacesAvailable();
