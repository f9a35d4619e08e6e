#pragma once
// SIGTERM and SIGINT arrive on the event loop: the signal handler only writes
// the signal's number into a socket pair (the one thing it may safely do), and
// a notifier on the other end calls the handler in the normal flow of events.
#include <QSocketNotifier>
#include <functional>
#include <memory>

class TerminationSignals {
public:
    // Only one may live at a time; it restores the default handling when destroyed.
    explicit TerminationSignals(std::function<void(int signal)> handler);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

private:
    std::function<void(int)> handler_;
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};
