#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <chrono>
#include <deque>
#include <mutex>

namespace velkin {

// The key presses that this process posts into the desktop's input (as it
// acts for the user), so that the global key monitor can tell them from the
// user's own: the display server does not say which program a key came
// from. Whoever posts a key notes it here first; the monitor claims each
// press it sees. A note that no press claims within `arrivalWindow` is
// forgotten, so a post that never arrived cannot hide a later press of the
// user. Safe from any thread.
class PostedKeys {
public:
    static constexpr std::chrono::milliseconds arrivalWindow { 1000 };
    // Notes kept at most; the oldest go first.
    static constexpr std::size_t limit = 64;

    // `keyCode` is a virtual key code (see KeyCodes).
    void notePosted(quint16 keyCode, const QDateTime& at);

    // Whether a press of the key seen at `at` is one this process posted;
    // the note it matches is used up.
    bool claim(quint16 keyCode, const QDateTime& at);

private:
    struct Post {
        quint16 keyCode;
        QDateTime at;
    };

    std::mutex m_mutex;
    std::deque<Post> m_posts;
};

} // namespace velkin
