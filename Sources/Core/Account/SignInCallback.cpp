#include "Core/Account/SignInCallback.h"

#include <QUrlQuery>

#include <optional>

namespace velkin {

namespace {

SignInCallback finished(SignInOutcome outcome)
{
    return SignInCallback { SignInCallback::Finished { std::move(outcome) } };
}

SignInCallback failed(SignInFailure failure = SignInFailure::Failed)
{
    return finished(SignInOutcome { SignInOutcome::Failed { failure } });
}

// The value of the first item with exactly this name; an item without "="
// counts as missing.
std::optional<QString> item(const QUrlQuery& query, const QString& name)
{
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == name)
            return value.isNull() ? std::nullopt : std::optional<QString>(value);
    }
    return std::nullopt;
}

// The host as the link writes it: between "//" and the path, query or
// fragment, without a user part or a port.
QString signInCallbackHost(const QString& link)
{
    const qsizetype start = link.indexOf(QStringLiteral("://"));
    if (start < 0)
        return {};
    QStringView authority = QStringView(link).mid(start + 3);
    for (const QChar end : { u'/', u'?', u'#' }) {
        if (const qsizetype at = authority.indexOf(end); at >= 0)
            authority = authority.left(at);
    }
    authority = authority.mid(authority.lastIndexOf(u'@') + 1);
    return authority.left(authority.indexOf(u':')).toString();
}

} // namespace

SignInCallback SignInCallback::parse(const QString& link, const QString& expectedState)
{
    const QUrl url(link);
    if (!url.isValid() || url.scheme().toLower() != scheme || !url.hasQuery())
        return failed();
    const QUrlQuery query(url);
    const std::optional<QString> state = item(query, QStringLiteral("state"));
    const bool stateMatches = state && *state == expectedState;
    const QString host = signInCallbackHost(link);

    if (host == u"signed-in") {
        const std::optional<QString> ticket = item(query, QStringLiteral("ticket"));
        if (stateMatches && ticket && !ticket->isEmpty())
            return SignInCallback { Ticket { *ticket } };
        return failed();
    }
    if (host == u"sign-in-failed") {
        const QString reason = item(query, QStringLiteral("reason")).value_or(QString());
        // An expired attempt cannot be redeemed whoever reports it, so it needs
        // no proof that it belongs to this attempt.
        if (reason == u"expired")
            return failed(SignInFailure::Expired);
        if (!stateMatches)
            return failed();
        if (reason == u"cancelled")
            return finished(SignInOutcome { SignInOutcome::Cancelled {} });
        if (reason == u"not_configured")
            return failed(SignInFailure::NotConfigured);
        return failed();
    }
    return failed();
}

} // namespace velkin
