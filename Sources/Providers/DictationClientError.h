#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The server's answer to a dictation clean-up was not usable: a refusal, or
// a success without the cleaned text.
class DictationClientError : public Error {
public:
    explicit DictationClientError(int statusCode);

    int statusCode() const { return m_statusCode; }

    bool operator==(const DictationClientError& other) const { return m_statusCode == other.m_statusCode; }

private:
    int m_statusCode;
};

} // namespace velkin
