#include "Core/Computer/ComputerError.h"

#include "Core/Computer/ComputerNotes.h"

namespace velkin {

namespace {

// Between straight double quotes.
QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString messageOf(const ComputerError::Reason& reason)
{
    using E = ComputerError;
    struct Message {
        QString operator()(const E::AppNotRunning& e) const
        {
            return e.app + QStringLiteral(" isn't open. Use open_app first.");
        }
        QString operator()(const E::AmbiguousApp& e) const
        {
            return QStringLiteral("Which one: ") + e.first + QStringLiteral(" or ") + e.second
                + QStringLiteral("? Use the bundle id.");
        }
        QString operator()(const E::OffLimits& e) const
        {
            return (e.actor.isBuddy() ? QStringLiteral("Velkin doesn't let me use ")
                                      : QStringLiteral("Velkin doesn't let Velkins use "))
                + e.app + u'.';
        }
        QString operator()(const E::Busy& e) const
        {
            return QStringLiteral("You were busy in ") + e.app
                + (e.typing ? QStringLiteral(", so I didn't type.") : QStringLiteral(", so I didn't click."));
        }
        QString operator()(const E::UnknownKey& e) const
        {
            return QStringLiteral("I can't press ") + quoted(e.key) + QStringLiteral(" on this keyboard.");
        }
        QString operator()(const E::Failed& e) const { return e.sentence; }
        QString operator()(const E::Stale&) const { return QStringLiteral("Read the app again; the window changed."); }
        QString operator()(const E::Password&) const { return QStringLiteral("I don't type passwords."); }
        QString operator()(const E::NoAccessibility&) const
        {
            return QStringLiteral("Velkin needs Accessibility to use your computer.");
        }
        QString operator()(const E::NotEditable&) const { return QStringLiteral("That element can't be edited."); }
        QString operator()(const E::TimedOut&) const
        {
            return QStringLiteral("That took too long. Read the app again.");
        }
        QString operator()(const E::BadURL&) const
        {
            return QStringLiteral("Only http, https and mailto links can be opened.");
        }
    };
    return std::visit(Message(), reason);
}

} // namespace

ComputerError::ComputerError(Reason reason) : Error(messageOf(reason)), m_reason(std::move(reason)) { }

QString ComputerError::spokenReason() const
{
    if (const auto* e = std::get_if<AppNotRunning>(&m_reason))
        return e->app + QStringLiteral(" isn't open");
    if (const auto* e = std::get_if<AmbiguousApp>(&m_reason))
        return QStringLiteral("I couldn't tell ") + e->first + QStringLiteral(" from ") + e->second;
    if (const auto* e = std::get_if<Failed>(&m_reason)) {
        if (e->sentence == ComputerNotes::taskWindowClosed())
            return QStringLiteral("the task's browser window was closed");
        if (e->sentence == ComputerNotes::noFocusInTaskWindow())
            return QStringLiteral("nothing in the task's window was ready for typing");
        return e->sentence;
    }
    if (std::holds_alternative<Stale>(m_reason))
        return QStringLiteral("the window kept changing");
    if (std::holds_alternative<NotEditable>(m_reason))
        return QStringLiteral("that field can't be edited");
    if (std::holds_alternative<TimedOut>(m_reason))
        return QStringLiteral("it took too long to answer");
    if (std::holds_alternative<BadURL>(m_reason))
        return QStringLiteral("I can only open web and email links");
    return message();
}

} // namespace velkin
