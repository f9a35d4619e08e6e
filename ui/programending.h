#pragma once
// SIGTERM, SIGINT and the end of the desktop session end the program without
// questions, after the data files and the card's recovery copy are written.
#include "core/terminationsignals.h"

#include <memory>

class TSDIAppForm;

// Routes those requests to window.endWithoutQuestions() while the result lives.
std::unique_ptr<TerminationSignals> endWithoutQuestionsOnRequest(TSDIAppForm &window);
