#pragma once

#include "Core/Support/Sleeper.h"
#include "PDF/PagePrinting.h"

#include <QObject>

#include <chrono>

class QWebEngineProfile;

namespace velkin {

// Prints agents' HTML pages to PDF with the web engine, offscreen: US
// Letter pages with 36-point margins and the page's backgrounds. A page may
// read files of its agent's folder and nothing else: no other local file and
// nothing from the network. Pages share one profile that keeps nothing on
// disk. Main thread only.
class HTMLPrinter final : public QObject, public PagePrinting {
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

    explicit HTMLPrinter(Dependencies dependencies, Config config, QObject* parent = nullptr);
    ~HTMLPrinter() override;

    QCoro::Task<QByteArray> print(QString page, QString folder) override;

private:
    Dependencies m_dependencies;
    Config m_config;
    QWebEngineProfile* m_profile;
};

} // namespace velkin
