#pragma once

#include "Core/Contracts/AgentServer.h"

#include <QList>
#include <QStringList>

#include <exception>

namespace velkin {

// Admits every task with `model`, makes `made` (named after the request when
// its name is empty) and proposes `starterIdentities`, or throws `failure`
// (an AgentServerError in most tests).
class FakeAgentServer final : public AgentServer {
public:
    struct Admission {
        QString taskID;
        AgentTaskPurpose purpose = AgentTaskPurpose::Normal;
        bool operator==(const Admission&) const = default;
    };

    QString model = QStringLiteral("test-model");
    WozzleIdentity made { .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
    QList<WozzleIdentity> starterIdentities;
    std::exception_ptr failure;
    QList<Admission> admissions;
    QStringList identityRequests;
    QList<QStringList> starterNotes;

    QCoro::Task<AgentAdmission> admit(QString taskID, AgentTaskPurpose purpose) override;
    QCoro::Task<WozzleIdentity> identity(QString request, QStringList) override;
    QCoro::Task<QList<WozzleIdentity>> starters(QStringList notes, QStringList) override;
};

} // namespace velkin
