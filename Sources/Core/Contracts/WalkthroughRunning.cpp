#include "Core/Contracts/WalkthroughRunning.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

using Kind = WalkthroughOutcome::Kind;

constexpr EnumText<Kind, 4> kindText({ {
    { Kind::Finished, u"finished" },
    { Kind::Cancelled, u"cancelled" },
    { Kind::HandedOver, u"handed over" },
    { Kind::Abandoned, u"abandoned" },
} });

} // namespace

QString WalkthroughOutcome::toString() const
{
    const QString name = kindText.toString(kind);
    return kind == Kind::Abandoned ? name + QStringLiteral(": ") + reason : name;
}

} // namespace velkin
