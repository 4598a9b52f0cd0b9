#pragma once

#include "Core/JSON/JSONText.h"
#include "Core/JSON/JSONValue.h"
#include "Core/Contracts/AgentServer.h"
#include "Core/Contracts/AgentServerError.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace velkin {

// The Velkin server's side of background agents: admission of a task before
// its run, the identity of a new agent and the starter agents of a new user.
// Failures are AgentServerError, except for a request body that cannot be
// written (JSONError, nothing sent).
class AgentClient final : public AgentServer {
public:
    // An agent identity as the server writes it. Decoding is strict: a
    // missing key or a wrong type anywhere fails the whole answer.
    struct IdentityBody {
        struct Look {
            qint64 hair = 0;
            QString style;
            qint64 background = 0;
            bool operator==(const Look&) const = default;
        };

        QString name;
        QString job;
        QStringList intro;
        QStringList suggestions;
        Look look;
        // Any JSON value; null counts as absent.
        std::optional<JSONValue> routine;
        bool fallback = false;

        bool operator==(const IdentityBody&) const = default;

        // Throws JSONError.
        static IdentityBody fromJson(const JSONValue& json);
    };

    explicit AgentClient(std::shared_ptr<const ServerTransport> transport);

    QCoro::Task<AgentAdmission> admit(QString taskID, AgentTaskPurpose purpose) override;
    QCoro::Task<WozzleIdentity> identity(QString request, QStringList existing) override;
    QCoro::Task<QList<WozzleIdentity>> starters(QStringList notes, QStringList existing) override;

    // A normal task sends only its identifier; the others name their purpose.
    static HTTPRequest admitRequest(const QUrl& baseURL, const QString& taskID, AgentTaskPurpose purpose);
    static HTTPRequest identityRequest(const QUrl& baseURL, const QString& request, const QStringList& existing);
    static HTTPRequest startersRequest(const QUrl& baseURL, const QStringList& notes, const QStringList& existing);

    // The identity with its look clamped into the palettes and every
    // character a puff pal. When the server offered a routine that is not
    // usable, a three-line intro no longer ends with the offer: its last
    // line becomes the ready line.
    static WozzleIdentity identity(const IdentityBody& body);

    // A routine offer with a non-blank title and task (both trimmed) and a
    // schedule that reads; nothing otherwise.
    static std::optional<WozzleRoutineSuggestion> routine(const std::optional<JSONValue>& value);

    // Sends a request of a client whose failures are AgentServerError: the
    // transport's signed-out error becomes SignedOut, every other failure of
    // the transport Unreachable.
    static QCoro::Task<HTTPLoaded> send(std::shared_ptr<const ServerTransport> transport, HTTPRequest request);

    // The answer's body read with `decode` (which throws JSONError) when the
    // status is exactly 200. Another status is Rejected with it; a body that
    // is not JSON or does not decode is Rejected(200).
    template<typename Decode>
    static auto accepted(const HTTPLoaded& answer, Decode decode)
    {
        if (answer.response.status != 200)
            throw AgentServerError(AgentServerError::Rejected { answer.response.status });
        try {
            return decode(JSONText::read(answer.body));
        } catch (const JSONError&) {
            throw AgentServerError(AgentServerError::Rejected { 200 });
        }
    }

private:
    std::shared_ptr<const ServerTransport> m_transport;
};

} // namespace velkin
