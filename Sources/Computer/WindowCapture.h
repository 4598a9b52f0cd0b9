#pragma once

#include <QByteArray>

#include <optional>

namespace velkin {

// The outcome of one window screenshot.
struct WindowCapture {
    enum class Kind {
        // JPEG bytes of the window.
        Image,
        // No image: the window is gone, unviewable or could not be encoded.
        Empty,
        // The time limit passed first.
        TimedOut,
    };

    Kind kind = Kind::Empty;
    QByteArray jpeg;

    static WindowCapture image(QByteArray jpeg) { return { Kind::Image, std::move(jpeg) }; }
    static WindowCapture empty() { return { Kind::Empty, {} }; }
    static WindowCapture timedOut() { return { Kind::TimedOut, {} }; }

    std::optional<QByteArray> data() const
    {
        return kind == Kind::Image ? std::optional(jpeg) : std::nullopt;
    }

    bool operator==(const WindowCapture&) const = default;
};

} // namespace velkin
