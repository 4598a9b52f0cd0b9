#include "SharedUI/AtspiWindowCoordinates.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QTimer>

namespace velkin {

namespace {

// Where Qt's bridge puts our objects, one path below it each.
const QString objectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
// AT-SPI's ATSPI_COORD_TYPE_WINDOW.
constexpr uint windowCoordinates = 1;

// The object of a path below `objectsPath`: Qt names each by its number.
QAccessibleInterface* objectAt(const QString& path)
{
    bool isNumber = false;
    const QAccessible::Id id = path.section(u'/', -1).toUInt(&isNumber);
    QAccessibleInterface* object = isNumber ? QAccessible::accessibleInterface(id) : nullptr;
    return object && object->isValid() ? object : nullptr;
}

// Its place measured from the window it lies in, the window Qt's bridge
// measures character extents from.
QRect inWindow(QAccessibleInterface* object)
{
    QAccessibleInterface* window = object;
    while (window && window->role() != QAccessible::Window)
        window = window->parent();
    const QRect onScreen = object->rect();
    return window ? onScreen.translated(-window->rect().topLeft()) : onScreen;
}

// Qt's bridge on the accessibility bus; none on a platform without one.
QSpiAccessibleBridge* bridge()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? dynamic_cast<QSpiAccessibleBridge*>(integration->accessibility()) : nullptr;
}

class Activation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        // Qt's bridge registers its answerer right after it says it is on.
        if (active)
            QTimer::singleShot(0, qApp, &AtspiWindowCoordinates::install);
    }
};

} // namespace

AtspiWindowCoordinates::AtspiWindowCoordinates(QDBusVirtualObject* qt)
    : QDBusVirtualObject(qt)
    , m_qt(qt)
{
}

void AtspiWindowCoordinates::install()
{
    static Activation activation;
    QAccessible::removeActivationObserver(&activation);
    QAccessible::installActivationObserver(&activation);
    QSpiAccessibleBridge* spi = bridge();
    if (!spi)
        return;
    QDBusConnection bus = spi->dBusConnection();
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(objectsPath));
    if (!qt || qobject_cast<AtspiWindowCoordinates*>(qt))
        return;
    auto* front = new AtspiWindowCoordinates(qt);
    bus.unregisterObject(objectsPath);
    if (!bus.registerVirtualObject(objectsPath, front, QDBusConnection::SubPath)) {
        // Never leave the objects without an answerer.
        bus.registerVirtualObject(objectsPath, qt, QDBusConnection::SubPath);
        delete front;
    }
}

QString AtspiWindowCoordinates::introspect(const QString& path) const
{
    return m_qt ? m_qt->introspect(path) : QString();
}

bool AtspiWindowCoordinates::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString& member = message.member();
    const QVariantList arguments = message.arguments();
    const bool contains = member == u"Contains";
    if (message.interface() == componentInterface && (contains || member == u"GetExtents" || member == u"GetPosition")
        && arguments.value(contains ? 2 : 0).toUInt() == windowCoordinates) {
        if (QAccessibleInterface* object = objectAt(message.path())) {
            const QRect place = inWindow(object);
            if (contains)
                return connection.send(message.createReply(place.contains(arguments.value(0).toInt(), arguments.value(1).toInt())));
            if (member == u"GetPosition")
                return connection.send(message.createReply(QVariantList { place.x(), place.y() }));
            return connection.send(message.createReply(QVariant::fromValue(place)));
        }
    }
    return m_qt && m_qt->handleMessage(message, connection);
}

} // namespace velkin
