#include "ui/programending.h"

#include "ui/Sdimain.h"

#include <QGuiApplication>
#include <QSessionManager>

std::unique_ptr<TerminationSignals> endWithoutQuestionsOnRequest(TSDIAppForm &window)
{
    // The session manager asks before logging out; the program answers by
    // writing everything and ending, so the session end is never held up.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.endWithoutQuestions(); }, Qt::DirectConnection);
    return std::make_unique<TerminationSignals>([&window](int) { window.endWithoutQuestions(); });
}
