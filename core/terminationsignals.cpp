/*
 * Delivers SIGTERM and SIGINT to a callback on the event loop through a socket pair whose write
 * end sits in a global that the signal handler reads.
 */
#include "core/terminationsignals.h"

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int HandledSignals[] = {SIGTERM, SIGINT};
volatile sig_atomic_t writeEnd = -1;

extern "C" void onTerminationSignal(int signal)
{
    // errno is restored because the interrupted code may be reading it; the write is non-blocking,
    // so a full socket drops the byte instead of hanging the handler.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (writeEnd >= 0)
        [[maybe_unused]] const ssize_t n = ::write(writeEnd, &number, 1);
    errno = saved;
}
}

TerminationSignals::TerminationSignals(std::function<void(int)> handler) : handler_(std::move(handler))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        return;
    writeEnd = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        unsigned char number = 0;
        // Drains every queued number; the non-blocking read ends the loop once the socket is
        // empty.
        while (::read(fds_[0], &number, 1) == 1)
            handler_(number);
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : HandledSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Default handling returns before the sockets close, so the handler never writes to a closed
    // or reused descriptor.
    for (const int signal : HandledSignals)
        ::signal(signal, SIG_DFL);
    writeEnd = -1;
    notifier_.reset();
    for (const int fd : fds_) {
        if (fd >= 0)
            ::close(fd);
    }
}
