#pragma once

#include "Core/Support/Sleeper.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

class QWebEngineProfile;

namespace velkin {

// Prints agents' HTML pages to PDF with the web engine, offscreen: US
// Letter pages with 36-point margins and the page's backgrounds. A page may
// read files of its agent's folder and nothing else: no other local file and
// nothing from the network. Pages share one profile that keeps nothing on
// disk. Main thread only.
class HTMLPrinter final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Times the limit of each page.
        Sleeper& sleeper;
    };

    struct Config {
        // How long loading and printing one page may take together.
        std::chrono::milliseconds pageLimit { std::chrono::seconds(15) };
        // How often a loaded page is asked whether its fonts are in.
        std::chrono::milliseconds fontCheckInterval { 50 };
    };

    // Call before the application object exists: the web engine shares its
    // graphics contexts with the application's.
    static void prepareApplication();

    explicit HTMLPrinter(Dependencies dependencies, Config config, QObject* parent = nullptr);
    ~HTMLPrinter() override;

    // The PDF of the page at `page` (an absolute path), which may read only
    // inside `folder`. Throws HTMLPrinterError.
    QCoro::Task<QByteArray> print(QString page, QString folder);

private:
    Dependencies m_dependencies;
    Config m_config;
    QWebEngineProfile* m_profile;
};

} // namespace velkin
