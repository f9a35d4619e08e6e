#include "events/eventdatabaseautosave.h"

#include "core/datafilewrite.h"
#include "events/eventdatabase.h"

EventDatabaseAutosave::EventDatabaseAutosave(EventSession &session) : session_(session)
{
    timer_.setSingleShot(true);
    timer_.setInterval(DelayMs);
    timer_.callOnTimeout([this] { writeNow(); });
}

void EventDatabaseAutosave::changed()
{
    // The first change of a burst starts the clock; later ones ride along, so
    // steady typing cannot put the write off.
    if (!timer_.isActive())
        timer_.start();
}

bool EventDatabaseAutosave::writeNow()
{
    timer_.stop();
    const FileWriteResult result = session_.writeAllNamesQuietly();
    if (result.ok()) {
        failureReported_ = false;
        return true;
    }
    if (!failureReported_) {
        failureReported_ = true;
        reportDataFileWriteFailure(eventDatabasePath(), result);
    }
    return false;
}
