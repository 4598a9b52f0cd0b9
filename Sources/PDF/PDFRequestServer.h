#pragma once

#include "Core/Contracts/PDFRequestServing.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Sleeper.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

// Answers the PDF requests that velkin-pdf leaves in the ".velkin/pdf"
// directory of a running agent's folder: "<id>.json" holds the page and the
// PDF to make; the answer is an empty "<id>.done" once the PDF is in place,
// or "<id>.error" with one sentence for the agent. Every answered request
// is removed. Polls while any folder is watched. Main thread only.
//
// Everything in an agent's folder is reached through descriptors without
// following links (see FolderHandle), and the PDF is written to a fresh
// file beside its final name and renamed into place, so that a link the
// agent planted cannot send a read or a write outside its folder.
class PDFRequestServer final : public QObject, public PDFRequestServing {
    Q_OBJECT
public:
    // Renders the page at `page` into PDF bytes, reading nothing outside
    // `folder`; throws an Error whose message is told to the agent.
    using Printer = std::function<QCoro::Task<QByteArray>(QString page, QString folder)>;

    struct Dependencies {
        Printer printer;
        // Paces the polls.
        Sleeper& sleeper;
    };

    struct Config {
        std::chrono::milliseconds pollInterval { 500 };
    };

    explicit PDFRequestServer(Dependencies dependencies, Config config, QObject* parent = nullptr);
    ~PDFRequestServer() override;

    void watch(const QString& folder) override;
    void unwatch(const QString& folder) override;

    // One pass over the watched folders, answering their requests one
    // after the other. A request being answered by an earlier pass that is
    // still printing is left to it.
    QCoro::Task<void> pollOnce();

private:
    QCoro::Task<void> answer(QString root, QString id);
    // Prints and puts the PDF in place; the sentence for the agent when it
    // failed, nothing when the PDF is there.
    QCoro::Task<std::optional<QString>> make(QString root, QByteArray request);
    void startPolling();

    Dependencies m_dependencies;
    Config m_config;
    // Watched folders (cleaned paths) with their count of watches.
    QHash<QString, int> m_folders;
    // Requests being answered, as folder and id.
    QSet<QString> m_inFlight;
    CancelToken m_stopPolling;
    bool m_isPolling = false;
};

} // namespace velkin
