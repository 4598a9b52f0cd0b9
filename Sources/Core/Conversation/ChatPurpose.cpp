#include "Core/Conversation/ChatPurpose.h"

#include "Core/Support/UuidText.h"

#include <QUuid>

namespace velkin {

QString ChatPurpose::newID()
{
    return UuidText::compact(QUuid::createUuid());
}

QString ChatPurpose::headerValue() const
{
    switch (m_kind) {
    case Kind::Turn:
        return QStringLiteral("turn");
    case Kind::FollowUp:
        return QStringLiteral("followup");
    case Kind::Onboarding:
        return QStringLiteral("onboarding");
    }
    Q_UNREACHABLE();
}

} // namespace velkin
