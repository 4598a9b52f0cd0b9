#include "Core/Support/Log.h"

#include "Core/Support/BundleIdentity.h"

namespace velkin::Log {

// QLoggingCategory keeps the name pointer, so the names are literals; a test
// checks them against the bundle identifier.
QString subsystem()
{
    return BundleIdentity::bundleIdentifier();
}

#define VELKIN_LOG_CATEGORY(function, name)            \
    const QLoggingCategory& function()                 \
    {                                                  \
        static const QLoggingCategory category(name);  \
        return category;                               \
    }

VELKIN_LOG_CATEGORY(session, "org.velkin.app.session")
VELKIN_LOG_CATEGORY(providers, "org.velkin.app.providers")
VELKIN_LOG_CATEGORY(agents, "org.velkin.app.agents")
VELKIN_LOG_CATEGORY(capture, "org.velkin.app.capture")
VELKIN_LOG_CATEGORY(audio, "org.velkin.app.audio")
VELKIN_LOG_CATEGORY(input, "org.velkin.app.input")
VELKIN_LOG_CATEGORY(overlay, "org.velkin.app.overlay")
VELKIN_LOG_CATEGORY(panel, "org.velkin.app.panel")
VELKIN_LOG_CATEGORY(secrets, "org.velkin.app.secrets")
VELKIN_LOG_CATEGORY(general, "org.velkin.app")

#undef VELKIN_LOG_CATEGORY

QString privateText(const QString& text)
{
    return QStringLiteral("<private, %1 characters>").arg(text.size());
}

QString publicUrl(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

} // namespace velkin::Log
