#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

namespace velkin {

// The application's one way of handing something to the desktop: a page or
// a file goes to the application the desktop chooses for it, and a file is
// shown selected in the file manager. What may be handed over is decided
// before it gets here. Main thread only.
class DesktopOpener final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Gives a link to the desktop's handler of its kind; whether it was taken.
        std::function<bool(const QUrl&)> handOver;
        // Where the file manager answers.
        QDBusConnection bus;
    };

    // How long the file manager may take to answer before its folder opens
    // instead.
    static constexpr std::chrono::milliseconds revealLimit { 5000 };

    explicit DesktopOpener(Dependencies dependencies, QObject* parent = nullptr);

    // The desktop's handlers, on the session bus.
    static Dependencies system();

    // Whether the desktop took it; a refusal is logged.
    bool open(const QUrl& url) const;
    // Asks the file manager to show the file selected; without one that
    // answers, the file's folder opens.
    void reveal(const QUrl& file);

private:
    Dependencies m_dependencies;
};

} // namespace velkin
