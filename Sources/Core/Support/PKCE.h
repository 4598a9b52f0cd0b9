#pragma once

#include <QString>

// Proof keys for a sign-in that goes through the browser (the S256 method):
// a random verifier kept by the application and the challenge that the
// browser may carry.
namespace velkin::PKCE {

// 32 bytes from the system's secure generator, one byte per draw, as
// unpadded base64url: 43 characters. Serves as a verifier or a state.
QString randomValue();

// The S256 challenge of a verifier: SHA-256 of its UTF-8, unpadded base64url.
QString challenge(const QString& verifier);

} // namespace velkin::PKCE
