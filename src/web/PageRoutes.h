#pragma once
// What the spectators' page answers: GET / the page itself, GET /stav.json
// the board as JSON, any other path 404, any other method 405. Read-only:
// nothing is read from disk.

#include "web/Answer.h"
#include "web/RequestReader.h"

#include <functional>

namespace web {

// state is asked for only when the board's JSON is what is answered.
Answer PageAnswer(const Request &request, const QByteArray &page, const std::function<QByteArray()> &state);

} // namespace web
