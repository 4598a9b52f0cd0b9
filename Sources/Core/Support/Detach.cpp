#include "Core/Support/Detach.h"

#include "Core/Support/Error.h"

namespace velkin::detail {

void logDetachedFailure(const QLoggingCategory& category, const char* owner, bool ownerAlive,
                        std::exception_ptr error)
{
    QString reason;
    try {
        std::rethrow_exception(error);
    } catch (const Error& failure) {
        reason = failure.message();
    } catch (const std::exception& failure) {
        reason = QString::fromUtf8(failure.what());
    } catch (...) {
        reason = QStringLiteral("an exception of unknown type");
    }
    qCWarning(category).noquote() << QStringLiteral("A detached task of %1%2 failed: %3")
                                         .arg(QString::fromUtf8(owner),
                                              ownerAlive ? QString() : QStringLiteral(" (since destroyed)"), reason);
}

} // namespace velkin::detail
