#pragma once

#include "Connectors/BrowserOpening.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <optional>

namespace velkin {

// Stands in for the user's browser: fetches the address and follows its
// redirects (to the loopback listener, in a sign-in), keeping the page that
// comes back. Opening returns at once, as a real browser's does.
class FollowingBrowser final : public BrowserOpening {
public:
    QCoro::Task<void> open(QUrl url) override
    {
        m_opened.append(url);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = m_manager.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            m_page = reply->readAll();
            m_finalURL = reply->url();
            reply->deleteLater();
        });
        co_return;
    }

    const QList<QUrl>& opened() const { return m_opened; }
    // The page the browser ended on, once it has.
    const std::optional<QByteArray>& page() const { return m_page; }
    const QUrl& finalURL() const { return m_finalURL; }

private:
    QNetworkAccessManager m_manager;
    QList<QUrl> m_opened;
    std::optional<QByteArray> m_page;
    QUrl m_finalURL;
};

} // namespace velkin
