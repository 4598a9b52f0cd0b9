/*
 * Turns request files into PDFs by polling. A loop sleeps, then starts a pass that lists each
 * watched folder's requests and answers them in turn: read, check, print, check again, put in
 * place, write the answer, remove the request. Passes may overlap while a page prints, so the set
 * of requests in flight keeps two of them from taking the same one. Any wait may outlive the
 * server, so the coroutines hold a QPointer to it and test that before touching members again.
 */
#include "PDF/PDFRequestServer.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Detach.h"
#include "Core/Support/FolderHandle.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/PDFRequest.h"
#include "Core/Wozzles/PDFRequestFiles.h"
#include "PDF/PDFCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

namespace velkin {

namespace {

const QString requestSuffix = QStringLiteral(".json");
const QString doneSuffix = QStringLiteral(".done");
const QString errorSuffix = QStringLiteral(".error");

// A request holds two paths; anything much larger is no request.
constexpr qint64 requestLimit = 1 << 20;

// Gives nothing when the root or its request directory cannot be opened; callers then skip the
// folder quietly.
std::optional<FolderHandle> requestDirectory(const QString& root)
{
    const auto folder = FolderHandle::openFollowingLinks(root);
    return folder ? folder->folder(PDFRequestFiles::directory.toString()) : std::nullopt;
}

std::optional<PDFRequest> decode(const QByteArray& bytes)
{
    // Malformed JSON becomes an empty result, which make() answers like a request that fails
    // validation.
    try {
        return PDFRequest::fromJson(JSONText::read(bytes));
    } catch (const JSONError&) {
        return std::nullopt;
    }
}

// Puts the document at `output`, which the checks placed inside `root`:
// every folder on the way is opened without following a link, so one that
// became a link meanwhile fails the write instead of redirecting it.
std::optional<QString> place(const QString& root, const QString& output, const QByteArray& document)
{
    const QFileInfo target(output);
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QString folderPath = target.path();
    // With root /a/b, the folders /a/b and /a/b/out pass, while /a/bc fails for want of the slash.
    if (rootPath.isEmpty() || (folderPath != rootPath && !folderPath.startsWith(rootPath + u'/')))
        return PDFCopy::outsideFolder();
    const auto rootFolder = FolderHandle::openFollowingLinks(rootPath);
    // The slice leaves the path below the root: "/out" for /a/b/out, and an empty string for the
    // root itself.
    const auto folder = rootFolder ? rootFolder->folder(folderPath.sliced(rootPath.size())) : std::nullopt;
    if (!folder)
        return PDFCopy::notWritten(target.fileName(), rootFolder ? rootFolder->errorString() : QString());
    if (!folder->replaceFile(target.fileName(), document))
        return PDFCopy::notWritten(target.fileName(), folder->errorString());
    return std::nullopt;
}

} // namespace

PDFRequestServer::PDFRequestServer(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

PDFRequestServer::~PDFRequestServer()
{
    m_stopPolling.cancel();
}

void PDFRequestServer::watch(const QString& folder)
{
    // Watches are counted, so a folder watched twice needs two unwatch calls before it is dropped.
    // Cleaning the path makes "/a/b/" and "/a/b" share one count.
    ++m_folders[QDir::cleanPath(folder)];
    if (!m_isPolling)
        startPolling();
}

void PDFRequestServer::unwatch(const QString& folder)
{
    const auto entry = m_folders.find(QDir::cleanPath(folder));
    if (entry == m_folders.end())
        return;
    if (--entry.value() == 0)
        m_folders.erase(entry);
    // Only the last folder to go ends the loop; requests already being answered carry on.
    if (m_folders.isEmpty() && m_isPolling) {
        m_stopPolling.cancel();
        m_isPolling = false;
    }
}

void PDFRequestServer::startPolling()
{
    m_isPolling = true;
    // A cancelled token stays with the loop it stopped, so each start needs a fresh one; otherwise
    // a new loop would end after its first sleep.
    m_stopPolling = CancelToken();
    auto loop = [server = QPointer(this), sleeper = &m_dependencies.sleeper, interval = m_config.pollInterval,
                    stop = m_stopPolling]() -> QCoro::Task<void> {
        while (true) {
            co_await sleeper->sleep(interval, stop);
            // Both are tested after the sleep, since the server may have been stopped or destroyed
            // during it.
            if (stop.isCancelled() || !server)
                co_return;
            // Not awaited: a poll that waits for a slow page must not hold
            // up the requests of the next one.
            detach(server->pollOnce(), server.data(), Log::agents());
        }
    };
    detach(std::move(loop), this, Log::agents());
}

QCoro::Task<void> PDFRequestServer::pollOnce()
{
    QPointer guard(this);
    // The keys are copied because watch() and unwatch() may change the hash while an answer is
    // awaited.
    const QStringList roots = m_folders.keys();
    for (const QString& root : roots) {
        const auto directory = requestDirectory(root);
        if (!directory)
            continue;
        QStringList names = directory->entryNames();
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            // A file named just ".json" would have an empty id, so it is passed over.
            if (!name.endsWith(requestSuffix) || name.size() == requestSuffix.size())
                continue;
            const QString request = root + u'/' + PDFRequestFiles::directory.toString() + u'/' + name;
            if (m_inFlight.contains(request))
                continue;
            // Marked before the first wait, so that an overlapping pass already sees it. The scope
            // guard clears the mark however this step ends, an exception included, so the request
            // cannot stay blocked.
            m_inFlight.insert(request);
            const auto done = qScopeGuard([guard, request] {
                if (guard)
                    guard->m_inFlight.remove(request);
            });
            auto answering = answer(root, name.chopped(requestSuffix.size()));
            co_await answering;
            if (!guard)
                co_return;
        }
    }
}

QCoro::Task<void> PDFRequestServer::answer(QString root, QString id)
{
    QPointer guard(this);
    // Held open while the page prints: should the agent swap the directory
    // meanwhile, the answer still goes where the request was.
    const auto directory = requestDirectory(root);
    if (!directory)
        co_return;
    const QString requestName = id + requestSuffix;
    // An overlapping poll may have answered it since this one listed it.
    if (!directory->contains(requestName))
        co_return;
    const auto request = directory->readFile(requestName, requestLimit);
    // The failure is set beforehand so that a request that cannot be read, or exceeds the limit,
    // still gets an answer.
    std::optional<QString> failure = PDFCopy::outsideFolder();
    if (request) {
        auto making = make(root, *request);
        failure = co_await making;
        if (!guard)
            co_return;
    }
    // For "7.json" the id is "7", and the answer is "7.done" or "7.error".
    const QString answerName = id + (failure ? errorSuffix : doneSuffix);
    if (!directory->replaceFile(answerName, failure ? failure->toUtf8() : QByteArray()))
        qCCritical(Log::agents).noquote()
            << QStringLiteral("The answer to a PDF request couldn't be written: %1").arg(directory->errorString());
    // Removed after the answer is written, so the request does not vanish before its answer
    // appears. It goes even when that write failed, which keeps later polls from printing the page
    // again.
    directory->remove(requestName);
}

QCoro::Task<std::optional<QString>> PDFRequestServer::make(QString root, QByteArray bytes)
{
    const auto request = decode(bytes);
    const auto resolved = request ? PDFRequestFiles::validate(*request, root) : std::nullopt;
    if (!resolved)
        co_return PDFCopy::outsideFolder();
    QByteArray document;
    try {
        auto printing = m_dependencies.printer(resolved->input, root);
        // Only an Error becomes a sentence for the agent; other exceptions pass on through
        // answer() and pollOnce().
        document = co_await printing;
    } catch (const Error& error) {
        co_return error.message();
    }
    // The folder may have changed while the page printed.
    const auto output = PDFRequestFiles::validate(*request, root);
    if (!output)
        co_return PDFCopy::outsideFolder();
    // The output path comes from the second validation, not from the one made before printing.
    co_return place(root, output->output, document);
}

} // namespace velkin
