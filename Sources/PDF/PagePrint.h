#pragma once

#include "Core/Support/OneShot.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineProfile;

namespace velkin {

// One page on its way to a PDF: loads it, waits for its fonts, prints it,
// and settles `outcome()` with the document or an HTMLPrinterError. Lives
// until its owner deletes it; an outcome still open then fails.
class PagePrint final : public QObject {
    Q_OBJECT
public:
    // `folder` (links resolved) is the only place the page may read from.
    PagePrint(QWebEngineProfile& profile, const QString& page, const QString& folder,
        std::chrono::milliseconds fontCheckInterval, QObject* parent = nullptr);
    ~PagePrint() override;

    OneShot<QByteArray> outcome() const { return m_outcome; }

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void checkFonts();
    void print();

    QWebEnginePage* m_page;
    QTimer m_fontCheck;
    // The page loaded once; a page that moves on to another is printed once.
    bool m_loaded = false;
    OneShot<QByteArray> m_outcome;
};

} // namespace velkin
