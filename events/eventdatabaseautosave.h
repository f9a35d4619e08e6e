#pragma once
// Writes the event database soon after the event pages change it, so that a
// crash, a killed process or a power cut loses no event edit. Changes arriving
// in a burst (keystrokes, several cells) share one write. A failed write is
// reported once and tried again on the next change; reporting starts afresh
// after a write succeeded.
#include "events/eventsession.h"

#include <QTimer>

class EventDatabaseAutosave {
public:
    // The longest time between a change and its write.
    static constexpr int DelayMs = 1000;

    explicit EventDatabaseAutosave(EventSession &session);

    // Something the file holds changed: it is written within DelayMs.
    void changed();
    bool pending() const { return timer_.isActive(); }
    // Writes now (the timer's work); true when the file was written.
    bool writeNow();
    // The closing write takes over: nothing more is written from here.
    void stop() { timer_.stop(); }

private:
    EventSession &session_;
    QTimer timer_;
    bool failureReported_ = false;
};
