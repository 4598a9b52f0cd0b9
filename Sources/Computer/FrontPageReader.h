#pragma once

#include "Computer/AccessibilityTree.h"
#include "Core/Support/Clock.h"

#include <QUrl>

#include <chrono>
#include <optional>

namespace velkin {

// Which web page the front browser window shows: its address and the
// window's title, found by a small bounded walk of the window. Never fails;
// it only reports less.
class FrontPageReader {
public:
    struct Page {
        std::optional<QUrl> url;
        std::optional<QString> title;
        bool operator==(const Page&) const = default;
    };

    static constexpr std::chrono::milliseconds timeLimit { 500 };

    FrontPageReader(AccessibilityTree& tree, const Clock& clock) : m_tree(tree), m_clock(clock) { }

    QCoro::Task<Page> frontPage(qint32 pid);

private:
    AccessibilityTree& m_tree;
    const Clock& m_clock;
};

} // namespace velkin
