/*
 * Gets the text of the document in a process's focused window. When the window reports a local
 * file as its address, a PDF or plain text file is read from disk, which doesn't depend on what is
 * on screen. Anything else, or a file that gives nothing, falls through to a walk of the window's
 * web area in the accessibility tree, bounded by time and by a number of elements.
 */
#include "Computer/FrontDocumentReader.h"

#include "Computer/PageWalk.h"
#include "Core/Support/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace velkin {

namespace {

std::optional<FrontDocument> pdf(const QString& path, const QString& name, qsizetype limit)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return std::nullopt;
    QStringList pages;
    qsizetype collected = 0;
    // Whole pages are taken until the limit is reached, so the text can run past it: with a limit
    // of 10000 and pages of 6000 characters, two pages are read and 12000 returned.
    for (int page = 0; page < document.pageCount() && collected < limit; ++page) {
        const QString text = document.getAllText(page).text();
        if (text.isEmpty())
            continue;
        pages.append(text);
        collected += text.size();
    }
    const QString text = pages.join(QStringLiteral("\n\n")).trimmed();
    // A PDF of scanned images has no text to extract; returning nothing lets `read` try the page
    // walk instead.
    if (text.isEmpty())
        return std::nullopt;
    return FrontDocument { FrontDocument::Kind::Pdf, name, text };
}

std::optional<FrontDocument> plainText(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // UTF-8 first; text that is not is read as Latin-1, which never fails.
    const QString text = Text::fromStrictUtf8(bytes).value_or(QString::fromLatin1(bytes));
    return FrontDocument { FrontDocument::Kind::File, name, text };
}

} // namespace

std::optional<FrontDocument> FrontDocumentReader::document(const QString& path, qsizetype limit)
{
    const QFileInfo info(path);
    // The size is checked before anything is opened, as `plainText` loads the file whole.
    if (!info.exists() || !info.isFile() || info.size() > fileSizeLimit)
        return std::nullopt;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    if (type.inherits(QStringLiteral("application/pdf")))
        return pdf(path, info.fileName(), limit);
    // This must come before the plain text test, because HTML counts as a kind of text/plain and
    // its markup would be returned as the text.
    if (type.inherits(QStringLiteral("text/html")))
        return std::nullopt;
    if (type.inherits(QStringLiteral("text/plain")))
        return plainText(path, info.fileName());
    return std::nullopt;
}

QCoro::Task<std::optional<FrontDocument>> FrontDocumentReader::read(qint32 pid)
{
    const QList<AccessibilityWindow> windows = co_await m_tree.windows(pid);
    const auto window = std::find_if(windows.begin(), windows.end(),
        [](const AccessibilityWindow& candidate) { return candidate.isFocused; });
    if (window == windows.end())
        co_return std::nullopt;

    if (const auto address = co_await m_tree.documentAddress(window->node)) {
        const QUrl url(*address);
        if (url.isLocalFile()) {
            if (auto found = document(url.toLocalFile(), characterLimit))
                co_return found;
        }
    }

    // One deadline covers both the search for the web area and the reading of its text, so a slow
    // search leaves less time for the text.
    const QDateTime deadline = m_clock.now().addMSecs(pageTimeLimit.count());
    const Clock& clock = m_clock;
    const PageWalk::Expired expired = [&clock, deadline] { return clock.now() >= deadline; };
    const auto area = co_await PageWalk::webArea(m_tree, window->node, expired);
    if (!area)
        co_return std::nullopt;
    const QString text = co_await PageWalk::pageText(m_tree, *area, pageElementLimit, expired);
    if (text.isEmpty())
        co_return std::nullopt;
    const auto attributes = co_await m_tree.attributes(*area);
    // The first title that isn't empty wins: the page's own, then the window's, then a fixed
    // phrase.
    const QString name = attributes && attributes->title && !attributes->title->isEmpty() ? *attributes->title
        : !window->title.isEmpty()                                                    ? window->title
                                                                                      : QStringLiteral("this page");
    co_return FrontDocument { FrontDocument::Kind::Page, name, text };
}

} // namespace velkin
