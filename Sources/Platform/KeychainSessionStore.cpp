#include "Platform/KeychainSessionStore.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/OneShot.h"
#include "Core/Support/Text.h"
#include "Platform/SecretPassword.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace velkin {

namespace {

using namespace SecretPassword;

struct ListDeleter {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
struct ObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// The timer ends a wait from inside its own signal: it goes later.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

using ResultPointer = std::unique_ptr<GAsyncResult, ObjectDeleter>;

// The value's bytes as text when they are valid UTF-8; nothing otherwise
// (libsecret hands out any bytes as text, whatever their content type).
std::optional<QString> textOf(SecretValue* value)
{
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    return Text::fromStrictUtf8(QByteArrayView(bytes, qsizetype(length)));
}

// Starts one asynchronous libsecret call with the given cancellable,
// callback and callback data.
using Call = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

// The answer to one call, delivered on this thread's event loop (Qt runs
// GLib's main context on it), or nothing when none came within `within`:
// the call is cancelled then, and its late answer dropped.
QCoro::Task<ResultPointer> answer(Call call, std::chrono::milliseconds within)
{
    OneShot<GAsyncResult*> answered;
    std::unique_ptr<GCancellable, ObjectDeleter> cancellable(g_cancellable_new());
    // The callback owns a copy of the one-shot; it always comes, late or not.
    const GAsyncReadyCallback callback = [](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<OneShot<GAsyncResult*>> shot(static_cast<OneShot<GAsyncResult*>*>(data));
        g_object_ref(result);
        if (!shot->resolve(result))
            g_object_unref(result);
    };
    call(cancellable.get(), callback, new OneShot<GAsyncResult*>(answered));

    std::unique_ptr<QTimer, DeleteLater> timer(new QTimer);
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout,
        [answered, cancellable = cancellable.get()]() mutable {
            g_cancellable_cancel(cancellable);
            answered.resolve(nullptr);
        });
    // The wait starts once the event loop runs, since only the event loop
    // hears the answer: a call made just before a long synchronous stretch
    // (the application's start) is not given up on for the stretch.
    QTimer::singleShot(0, timer.get(), [timer = timer.get(), answered, within] {
        if (!answered.isSettled())
            timer->start(within);
    });
    GAsyncResult* result = co_await answered;
    timer->stop();
    co_return ResultPointer(result);
}

QString seconds(std::chrono::milliseconds duration)
{
    return QString::number(std::chrono::duration<double>(duration).count());
}

} // namespace

KeychainSessionStore::KeychainSessionStore(QString service, QString account, Config config, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_account(std::move(account))
    , m_config(config)
{
}

KeychainSessionStore::KeychainSessionStore(QString service, QString account)
    : KeychainSessionStore(std::move(service), std::move(account), Config {})
{
}

KeychainSessionStore::~KeychainSessionStore() = default;

QCoro::Task<bool> KeychainSessionStore::load()
{
    QPointer guard { this };
    // A read the keyring did not answer in time is asked again.
    if (!m_loading.isValid() || (m_loading.isFinished() && !isKnown()))
        m_loading = SharedTask<bool>(read());
    const SharedTask<bool> loading = m_loading;
    const bool answered = co_await loading;
    co_return answered || (guard && isKnown());
}

bool KeychainSessionStore::isKnown()
{
    std::lock_guard lock(m_mutex);
    return m_cached.has_value();
}

QCoro::Task<bool> KeychainSessionStore::read()
{
    QPointer guard { this };
    const TablePointer query = attributes(m_service, m_account);
    auto asking = answer(
        [&query](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data) {
            secret_service_lookup(nullptr, &schema(), query.get(), cancellable, callback, data);
        },
        m_config.answerWithin);
    const ResultPointer result = co_await asking;
    if (!guard)
        co_return false;
    std::optional<QString> token;
    if (result) {
        GError* error = nullptr;
        const ValuePointer value(secret_service_lookup_finish(nullptr, result.get(), &error));
        const ErrorPointer failure(error);
        if (!failure)
            token = textOf(value.get());
    } else {
        qCWarning(Log::secrets()).noquote()
            << QStringLiteral("The keyring did not answer within %1 s.").arg(seconds(m_config.answerWithin));
        co_return false;
    }
    {
        // A save or clear made meanwhile is newer than what was read.
        std::lock_guard lock(m_mutex);
        if (!m_cached)
            m_cached = token;
    }
    co_return true;
}

std::optional<QString> KeychainSessionStore::token()
{
    std::lock_guard lock(m_mutex);
    return m_cached ? *m_cached : std::nullopt;
}

void KeychainSessionStore::save(const QString& token)
{
    wish(token);
}

void KeychainSessionStore::clear()
{
    wish(std::nullopt);
}

void KeychainSessionStore::wish(Wish wish)
{
    {
        std::lock_guard lock(m_mutex);
        m_cached = wish;
    }
    m_wish = std::move(wish);
    if (!m_writing.isValid() || m_writing.isFinished())
        m_writing = SharedTask<void>(writeWishes());
}

// One wish at a time, the newest last: every item of the base query is
// deleted, then the token (if any) is added.
QCoro::Task<void> KeychainSessionStore::writeWishes()
{
    QPointer guard { this };
    const QString service = m_service;
    const QString account = m_account;
    const std::chrono::milliseconds within = m_config.answerWithin;
    while (guard && m_wish) {
        const Wish wish = *std::exchange(m_wish, std::nullopt);
        const TablePointer query = attributes(service, account);
        auto clearing = answer(
            [&query](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data) {
                secret_service_clear(nullptr, &schema(), query.get(), cancellable, callback, data);
            },
            within);
        const ResultPointer cleared = co_await clearing;
        if (cleared) {
            GError* error = nullptr;
            secret_service_clear_finish(nullptr, cleared.get(), &error);
            const ErrorPointer ignored(error);
        }
        if (!wish)
            continue;
        const QByteArray bytes = wish->toUtf8();
        const ValuePointer value(secret_value_new(bytes.constData(), bytes.size(), "text/plain"));
        // The keyring needs a label to show; the service names the item best.
        const QByteArray label = service.toUtf8();
        auto storing = answer(
            [&](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data) {
                secret_service_store(nullptr, &schema(), query.get(), SECRET_COLLECTION_DEFAULT,
                    label.constData(), value.get(), cancellable, callback, data);
            },
            within);
        const ResultPointer stored = co_await storing;
        if (!stored) {
            qCCritical(Log::secrets()).noquote()
                << QStringLiteral("Saving the session failed: the keyring did not answer within %1 s. The session "
                                  "lasts until the application quits.")
                       .arg(seconds(within));
            continue;
        }
        GError* error = nullptr;
        secret_service_store_finish(nullptr, stored.get(), &error);
        if (const ErrorPointer failure { error }) {
            qCCritical(Log::secrets()).noquote() << QStringLiteral("Saving the session failed: %1").arg(failure->code);
            qCCritical(Log::secrets()).noquote()
                << QStringLiteral("The Secret Service said: %1. The session lasts until the application quits.")
                       .arg(QString::fromUtf8(failure->message));
        }
    }
}

QCoro::Task<void> KeychainSessionStore::written()
{
    QPointer guard { this };
    while (guard && m_writing.isValid() && !m_writing.isFinished()) {
        const SharedTask<void> writing = m_writing;
        co_await writing;
    }
}

void KeychainSessionStore::finishWriting(std::chrono::milliseconds within)
{
    if (!m_writing.isValid() || m_writing.isFinished())
        return;
    QEventLoop loop;
    QTimer::singleShot(within, &loop, &QEventLoop::quit);
    auto waiting = [this, loop = QPointer(&loop)]() -> QCoro::Task<void> {
        co_await written();
        if (loop)
            loop->quit();
    };
    detach(std::move(waiting), this, Log::secrets());
    loop.exec();
}

QCoro::Task<void> KeychainSessionStore::adoptLegacy(QString service)
{
    QPointer guard { this };
    co_await load();
    if (!guard || token())
        co_return;
    // Loaded, but without unlocking anything: no prompt to the user.
    const TablePointer query = attributes(service, m_account);
    auto searching = answer(
        [&query](GCancellable* cancellable, GAsyncReadyCallback callback, gpointer data) {
            secret_service_search(nullptr, &schema(), query.get(), SECRET_SEARCH_LOAD_SECRETS, cancellable,
                callback, data);
        },
        m_config.answerWithin);
    const ResultPointer result = co_await searching;
    if (!guard || !result)
        co_return;
    GError* error = nullptr;
    const std::unique_ptr<GList, ListDeleter> items(secret_service_search_finish(nullptr, result.get(), &error));
    const ErrorPointer failure(error);
    if (failure || !items)
        co_return;
    const ValuePointer value(secret_item_get_secret(SECRET_ITEM(items->data)));
    const auto older = textOf(value.get());
    if (older && !older->isEmpty() && !token())
        save(*older);
}

} // namespace velkin
