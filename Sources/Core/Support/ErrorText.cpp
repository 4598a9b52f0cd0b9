#include "Core/Support/ErrorText.h"

#include "Core/Support/Error.h"

namespace velkin {

QString errorText(std::exception_ptr error, const QString& ofUnknownType)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& failure) {
        return failure.message();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return ofUnknownType;
    }
}

QString errorText(std::exception_ptr error)
{
    return errorText(std::move(error), QStringLiteral("an exception of unknown type"));
}

} // namespace velkin
