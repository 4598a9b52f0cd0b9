#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

// The application's one way of handing something to the desktop: a page or
// a file goes to the application the desktop chooses for it, and a file is
// shown selected in the file manager. A file whose type no application
// opens is not handed over, since the desktop's opener says nothing of
// that; the user is told instead. What may be handed over is decided before
// it gets here. Main thread only.
class DesktopOpener final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // Gives a link to the desktop's handler of its kind; whether it was taken.
        std::function<bool(const QUrl&)> handOver;
        // Where the file manager answers.
        QDBusConnection bus;
        // The kind of the file ("PDF document") when nothing opens its type.
        std::function<std::optional<QString>(const QString& path)> kindWithoutApp;
        // Tells the user that nothing opens the file, of that kind.
        std::function<void(const QUrl& file, const QString& kind)> nothingOpens;
    };

    // How long the file manager may take to answer before its folder opens
    // instead.
    static constexpr std::chrono::milliseconds revealLimit { 5000 };

    explicit DesktopOpener(Dependencies dependencies, QObject* parent = nullptr);

    // The desktop's handlers, on the session bus.
    static Dependencies system(std::function<void(const QUrl& file, const QString& kind)> nothingOpens);

    // Whether the desktop took it; a refusal is logged.
    bool open(const QUrl& url) const;
    // Asks the file manager to show the file selected; without one that
    // answers, the file's folder opens.
    void reveal(const QUrl& file);

private:
    Dependencies m_dependencies;
};

} // namespace velkin
