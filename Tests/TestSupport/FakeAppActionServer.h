/*
 * Scripted app-action server for tests: both calls log their arguments first and answer
 * afterwards, so a call that throws is still found in `finds` or `runs`. A set `failure` outranks
 * the preset answers and stays in force for later calls until the test clears it.
 */
#pragma once

#include "Core/Contracts/AgentServerError.h"
#include "Core/Contracts/AppActionServer.h"

#include <QList>

#include <exception>

namespace velkin {

// Answers every search with `search` and every run with `outcome`, or throws
// `failure` (an AgentServerError in most tests).
class FakeAppActionServer final : public AppActionServer {
public:
    struct Find {
        QString query;
        std::optional<QString> app;
        // Lets a test compare a logged call, or the whole list, with expected values in one check.
        bool operator==(const Find&) const = default;
    };
    struct Run {
        QString action;
        JSONValue::Object arguments;
        bool approved = false;
        std::optional<QString> account;
        bool operator==(const Run&) const = default;
    };

    AppActionSearch search { AppActionSearch::Actions {} };
    AppActionOutcome outcome { AppActionOutcome::Result { true, QString() } };
    std::exception_ptr failure;
    QList<Find> finds;
    QList<Run> runs;

    using AppActionServer::runAction;

    QCoro::Task<AppActionSearch> findActions(QString query, std::optional<QString> app) override;
    QCoro::Task<AppActionOutcome> runAction(QString action, JSONValue::Object arguments, bool approved,
        std::optional<QString> account) override;
};

} // namespace velkin
