#pragma once

#include "Providers/RefusedRequestError.h"

namespace velkin {

// The server refused to speak a sentence: "Speech HTTP ", the status, ": "
// and the first 200 characters of the answer's body.
class SpeechError final : public RefusedRequestError {
public:
    // `body` is the answer's text, invalid UTF-8 already replaced.
    SpeechError(int statusCode, QString body);
};

} // namespace velkin
