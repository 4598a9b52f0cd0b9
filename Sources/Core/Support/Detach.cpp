#include "Core/Support/Detach.h"

#include "Core/Support/ErrorText.h"

namespace velkin::detail {

void logDetachedFailure(const QLoggingCategory& category, const char* owner, bool ownerAlive,
                        std::exception_ptr error)
{
    qCWarning(category).noquote() << QStringLiteral("A detached task of %1%2 failed: %3")
                                         .arg(QString::fromUtf8(owner),
                                              ownerAlive ? QString() : QStringLiteral(" (since destroyed)"),
                                              errorText(std::move(error)));
}

} // namespace velkin::detail
