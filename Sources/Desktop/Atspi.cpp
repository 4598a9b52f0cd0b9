#include "Desktop/Atspi.h"

#include <QDBusObjectPath>

namespace velkin::Atspi {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString textInterface = QStringLiteral("org.a11y.atspi.Text");
const QString actionInterface = QStringLiteral("org.a11y.atspi.Action");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

namespace {

const QString nullPath = QStringLiteral("/org/a11y/atspi/null");

QDBusArgument firstArgument(const QDBusMessage& reply)
{
    return reply.arguments().constFirst().value<QDBusArgument>();
}

} // namespace

AccessibleObject registry()
{
    return { QStringLiteral("org.a11y.atspi.Registry"), rootPath };
}

bool isReply(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

std::optional<AccessibleObject> object(const QDBusArgument& argument)
{
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    if (service.isEmpty() || path.path().isEmpty() || path.path() == nullPath)
        return std::nullopt;
    return AccessibleObject { service, path.path() };
}

QList<AccessibleObject> objects(const QDBusMessage& reply)
{
    QList<AccessibleObject> found;
    if (!isReply(reply) || reply.signature() != u"a(so)")
        return found;
    const QDBusArgument argument = firstArgument(reply);
    argument.beginArray();
    while (!argument.atEnd()) {
        if (auto reference = object(argument))
            found.append(std::move(*reference));
    }
    argument.endArray();
    return found;
}

QList<AccessibleObject> related(const QDBusMessage& reply, quint32 relation)
{
    QList<AccessibleObject> found;
    if (!isReply(reply) || reply.signature() != u"a(ua(so))")
        return found;
    const QDBusArgument argument = firstArgument(reply);
    argument.beginArray();
    while (!argument.atEnd()) {
        quint32 type = 0;
        argument.beginStructure();
        argument >> type;
        argument.beginArray();
        while (!argument.atEnd()) {
            if (auto reference = object(argument); reference && type == relation)
                found.append(std::move(*reference));
        }
        argument.endArray();
        argument.endStructure();
    }
    argument.endArray();
    return found;
}

std::optional<QList<quint32>> states(const QDBusMessage& reply)
{
    if (!isReply(reply) || reply.signature() != u"au")
        return std::nullopt;
    QList<quint32> words;
    firstArgument(reply) >> words;
    return words;
}

bool hasState(const QList<quint32>& states, quint32 state)
{
    const qsizetype word = state / 32;
    return word < states.size() && (states[word] & (1u << (state % 32))) != 0;
}

QStringList actionNames(const QDBusMessage& reply)
{
    QStringList names;
    if (!isReply(reply) || reply.signature() != u"a(sss)")
        return names;
    const QDBusArgument argument = firstArgument(reply);
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name, description, binding;
        argument.beginStructure();
        argument >> name >> description >> binding;
        argument.endStructure();
        names.append(name);
    }
    argument.endArray();
    return names;
}

} // namespace velkin::Atspi
