#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

namespace velkin {

// What a second launch asks of the running copy, as one line on the
// instance socket: open the home panel, or take a link of the application's
// scheme (a sign-in callback).
struct InstanceMessage {
    struct OpenHome {
        bool operator==(const OpenHome&) const = default;
    };
    struct OpenLink {
        QString link;
        bool operator==(const OpenLink&) const = default;
    };

    // The longest line either end handles, line end included; a sign-in
    // callback needs a small fraction of it.
    static constexpr qsizetype lineLimit = 16 * 1024;

    std::variant<OpenHome, OpenLink> value;

    bool operator==(const InstanceMessage&) const = default;

    // The line, ending in a line feed; nothing when it would exceed the limit
    // or the link holds a control character (a line feed in it would end the
    // request early and send another).
    std::optional<QByteArray> line() const;

    // Reads one line without its line feed. Nothing for anything else than
    // the two requests, for text that is not UTF-8, and for a link that
    // holds a control character or is not a valid address of the
    // application's scheme.
    static std::optional<InstanceMessage> read(QByteArrayView line);
};

} // namespace velkin
