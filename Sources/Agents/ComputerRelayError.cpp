/*
 * Turns the reason a relay could not listen into the message text its base error carries, and
 * keeps the reason itself so a caller can still branch on it.
 */
#include "Agents/ComputerRelayError.h"

#include "Core/Support/Overloaded.h"

#include <QString>

#include <cstring>

namespace velkin {

namespace {

QString describe(const ComputerRelayError::Reason& reason)
{
    // The overload set must cover each alternative of the variant: a reason added to the header
    // without a lambda here no longer compiles.
    return std::visit(Overloaded {
                          [](const ComputerRelayError::CannotListen& failure) {
                              return QStringLiteral("The computer socket couldn't listen: ")
                                  + QString::fromLocal8Bit(std::strerror(failure.error));
                          },
                          [](const ComputerRelayError::PathTooLong&) {
                              return QStringLiteral("The computer socket's path is empty or too long.");
                          },
                          [](const ComputerRelayError::UnsafeFolder& failure) {
                              return QStringLiteral("The computer socket's folder can't be made private: ")
                                  + QString::fromLocal8Bit(std::strerror(failure.error));
                          },
                      },
        reason);
}

} // namespace

ComputerRelayError::ComputerRelayError(Reason reason)
    : Error(describe(reason))
    , m_reason(reason)
{
}

} // namespace velkin
