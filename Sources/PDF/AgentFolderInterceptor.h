#pragma once

#include <QString>
#include <QWebEngineUrlRequestInterceptor>

namespace velkin {

// Keeps a printed page to its agent's folder. The web engine lets a local
// page read any local file, so every load is refused except files inside
// the folder (with links resolved, so a link cannot lead out) and the
// schemes that only carry data the page already holds.
class AgentFolderInterceptor final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    // `folder` with its links resolved.
    explicit AgentFolderInterceptor(QString folder, QObject* parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Whether a page printed for `folder` may load `url`.
    static bool allows(const QUrl& url, const QString& folder);

private:
    QString m_folder;
};

} // namespace velkin
