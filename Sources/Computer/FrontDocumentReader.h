#pragma once

#include "Computer/AccessibilityTree.h"
#include "Core/Prompting/FrontDocument.h"
#include "Core/Support/Clock.h"

#include <chrono>
#include <optional>

namespace velkin {

// The text of what the user has open in the front app: the file behind the
// focused window when the app names one (a PDF or a plain-text file),
// otherwise the web page the window shows.
class FrontDocumentReader {
public:
    static constexpr qint64 fileSizeLimit = 25'000'000;
    // PDF pages stop being read once this many characters are collected.
    static constexpr qsizetype characterLimit = 60000;
    static constexpr std::chrono::milliseconds pageTimeLimit { 3000 };
    static constexpr qsizetype pageElementLimit = 30000;

    FrontDocumentReader(AccessibilityTree& tree, const Clock& clock) : m_tree(tree), m_clock(clock) { }

    // Nothing when nothing readable was found.
    QCoro::Task<std::optional<FrontDocument>> read(qint32 pid);

    // A local file as a document: PDF text page by page up to the limit,
    // plain text whole; others, HTML included (a browser shows that as a
    // page), give nothing.
    static std::optional<FrontDocument> document(const QString& path, qsizetype characterLimit);

private:
    AccessibilityTree& m_tree;
    const Clock& m_clock;
};

} // namespace velkin
