/*
 * Supplies the one fixed message that a refused sign-in carries.
 */
#include "Providers/ServerError.h"

namespace velkin {

ServerError::ServerError()
    : Error(QStringLiteral("Velkin's server no longer accepts this sign-in."))
{
}

} // namespace velkin
