#pragma once

#include <QString>

namespace velkin {

// Why a sign-in failed.
enum class SignInFailure { Failed, Expired, ServerUnreachable, NotConfigured };

// What the user is told; an expired attempt reads like any other failure.
QString message(SignInFailure failure);

} // namespace velkin
