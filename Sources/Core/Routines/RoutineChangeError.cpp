#include "Core/Routines/RoutineChangeError.h"

namespace velkin {

QString RoutineChangeError::description() const
{
    struct Describe {
        QString operator()(const TooManyForWozzle& refusal) const
        {
            return QStringLiteral("tooManyForWozzle(%1)").arg(refusal.name);
        }
        QString operator()(const NotFound&) const { return QStringLiteral("notFound"); }
        QString operator()(const SignedOut&) const { return QStringLiteral("signedOut"); }
        QString operator()(const TooMany&) const { return QStringLiteral("tooMany"); }
    };
    return std::visit(Describe {}, reason);
}

} // namespace velkin
