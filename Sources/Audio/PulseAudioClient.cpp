#include "Audio/PulseAudioClient.h"

#include "Audio/PulseMainloopLock.h"
#include "Audio/PulseWait.h"
#include "Core/Support/Log.h"

#include <pulse/pulseaudio.h>

#include <cmath>
#include <utility>

namespace velkin {

namespace {

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QString property(const pa_proplist* properties, const char* key)
{
    return text(pa_proplist_gets(properties, key));
}

PulseSource sourceRecord(const pa_source_info& info)
{
    return {
        .name = text(info.name),
        .description = text(info.description),
        .isMonitor = info.monitor_of_sink != PA_INVALID_INDEX,
        .isHardware = (info.flags & PA_SOURCE_HARDWARE) != 0,
        .deviceClass = property(info.proplist, PA_PROP_DEVICE_CLASS),
        .bus = property(info.proplist, PA_PROP_DEVICE_BUS),
        .formFactor = property(info.proplist, PA_PROP_DEVICE_FORM_FACTOR),
    };
}

PulseSink sinkRecord(const pa_sink_info& info)
{
    PulseSink sink {
        .name = text(info.name),
        .isHardware = (info.flags & PA_SINK_HARDWARE) != 0,
        .deviceClass = property(info.proplist, PA_PROP_DEVICE_CLASS),
        .bus = property(info.proplist, PA_PROP_DEVICE_BUS),
        .formFactor = property(info.proplist, PA_PROP_DEVICE_FORM_FACTOR),
        .isMuted = info.mute != 0,
        .volume = float(pa_cvolume_avg(&info.volume)) / float(PA_VOLUME_NORM),
        .channelCount = info.volume.channels,
    };
    if (info.active_port) {
        sink.activePortName = text(info.active_port->name);
        sink.activePortType = info.active_port->type;
    }
    return sink;
}

PulseSourceOutput sourceOutputRecord(const pa_source_output_info& info)
{
    PulseSourceOutput output { .isCorked = info.corked != 0 };
    bool isNumber = false;
    const qint32 pid = property(info.proplist, PA_PROP_APPLICATION_PROCESS_ID).toInt(&isNumber);
    if (isNumber)
        output.pid = pid;
    return output;
}

// The answer of one list request: each item converted, and whether the list
// ended in an error. `take` is the server's callback.
template<typename Info, auto convert>
struct ListAnswer {
    QList<decltype(convert(std::declval<const Info&>()))> items;
    bool failed = false;

    static void take(pa_context*, const Info* info, int endOfList, void* data)
    {
        auto* answer = static_cast<ListAnswer*>(data);
        if (endOfList < 0)
            answer->failed = true;
        else if (endOfList == 0 && info)
            answer->items.append(convert(*info));
    }
};

struct SuccessAnswer {
    bool succeeded = false;

    static void take(pa_context*, int success, void* data) { static_cast<SuccessAnswer*>(data)->succeeded = success != 0; }
};

} // namespace

PulseAudioClient::PulseAudioClient(QObject* parent)
    : QObject(parent)
    , m_mainloop(pa_threaded_mainloop_new())
{
    if (pa_threaded_mainloop_start(m_mainloop) < 0)
        qCWarning(Log::audio()) << "The sound server's event thread did not start";
}

PulseAudioClient::~PulseAudioClient()
{
    {
        PulseMainloopLock lock(m_mainloop);
        disconnectFromServer();
    }
    pa_threaded_mainloop_stop(m_mainloop);
    pa_threaded_mainloop_free(m_mainloop);
}

void PulseAudioClient::disconnectFromServer()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    m_isSubscribed = false;
    m_isConnectionLate = false;
}

bool PulseAudioClient::connectToServer()
{
    if (m_isSilent)
        return false;
    PulseMainloopLock lock(m_mainloop);
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    disconnectFromServer();

    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), "Velkin");
    pa_context_set_state_callback(
        m_context,
        [](pa_context* context, void* self) {
            auto* client = static_cast<PulseAudioClient*>(self);
            PulseWait::wake(client->m_mainloop);
            // A connection that settles after its wait ran out ends the
            // silence; a refused one is made again at the next query.
            const pa_context_state_t state = pa_context_get_state(context);
            if ((state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state)) && std::exchange(client->m_isConnectionLate, false))
                QMetaObject::invokeMethod(client, &PulseAudioClient::answered, Qt::QueuedConnection);
        },
        this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        noteProblem(QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
        disconnectFromServer();
        return false;
    }
    const bool settled = waitLocked([this] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!settled) {
        // Left connecting: its settling ends the silence.
        stopWaitingLocked();
        return false;
    }
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
        noteProblem(QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
        disconnectFromServer();
        return false;
    }
    noteProblem({});
    subscribeLocked();
    return true;
}

void PulseAudioClient::stopWaitingLocked()
{
    m_isSilent = true;
    noteProblem(QStringLiteral("it does not answer"));
    if (m_context && pa_context_get_state(m_context) != PA_CONTEXT_READY) {
        m_isConnectionLate = true;
    } else if (m_context) {
        pa_operation* probe = pa_context_get_server_info(
            m_context,
            [](pa_context*, const pa_server_info*, void* self) {
                QMetaObject::invokeMethod(static_cast<PulseAudioClient*>(self), &PulseAudioClient::answered, Qt::QueuedConnection);
            },
            this);
        if (probe)
            pa_operation_unref(probe);
    }
}

void PulseAudioClient::answered()
{
    if (!std::exchange(m_isSilent, false))
        return;
    noteProblem({});
    // What was read while it did not answer may be out of date.
    Q_EMIT sourcesChanged();
    Q_EMIT sinksChanged();
    Q_EMIT serverChanged();
}

void PulseAudioClient::subscribeLocked()
{
    if (std::exchange(m_isSubscribed, true))
        return;
    pa_context_set_subscribe_callback(
        m_context,
        [](pa_context*, pa_subscription_event_type_t event, uint32_t, void* self) {
            auto* client = static_cast<PulseAudioClient*>(self);
            const auto kind = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
            switch (event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
            case PA_SUBSCRIPTION_EVENT_SOURCE:
                // A source's volume changing says nothing about the list.
                if (kind != PA_SUBSCRIPTION_EVENT_CHANGE)
                    QMetaObject::invokeMethod(client, [client] { Q_EMIT client->sourcesChanged(); }, Qt::QueuedConnection);
                break;
            case PA_SUBSCRIPTION_EVENT_SINK:
                QMetaObject::invokeMethod(client, [client] { Q_EMIT client->sinksChanged(); }, Qt::QueuedConnection);
                break;
            case PA_SUBSCRIPTION_EVENT_SERVER:
                QMetaObject::invokeMethod(client, [client] { Q_EMIT client->serverChanged(); }, Qt::QueuedConnection);
                break;
            default:
                break;
            }
        },
        this);
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SINK
        | PA_SUBSCRIPTION_MASK_SERVER);
    if (pa_operation* subscription = pa_context_subscribe(m_context, mask, nullptr, nullptr))
        pa_operation_unref(subscription);
}

// Every query connects while there is no server, and the settings and the
// set-up ask several times a second: a lasting condition is logged once.
void PulseAudioClient::noteProblem(const QString& problem)
{
    if (problem == m_problem)
        return;
    if (!problem.isEmpty())
        qCInfo(Log::audio()).noquote() << QStringLiteral("No sound server: %1").arg(problem);
    else
        qCInfo(Log::audio()) << "The sound server answers again";
    m_problem = problem;
}

bool PulseAudioClient::waitLocked(const std::function<bool()>& done)
{
    return PulseWait::untilLocked(m_mainloop, answerLimit, done);
}

bool PulseAudioClient::awaitLocked(pa_operation* operation)
{
    if (!operation)
        return false;
    pa_operation_set_state_callback(
        operation, [](pa_operation*, void* mainloop) { PulseWait::wake(static_cast<pa_threaded_mainloop*>(mainloop)); },
        m_mainloop);
    waitLocked([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    // Cancelling stops the answer's callback, whose data lives on the
    // caller's stack.
    if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
        pa_operation_cancel(operation);
        stopWaitingLocked();
    }
    const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    pa_operation_set_state_callback(operation, nullptr, nullptr);
    pa_operation_unref(operation);
    return done;
}

int PulseAudioClient::lastErrorLocked() const
{
    const int error = m_context ? pa_context_errno(m_context) : PA_ERR_CONNECTIONREFUSED;
    return error != PA_OK ? error : PA_ERR_UNKNOWN;
}

std::optional<PulseServerInfo> PulseAudioClient::serverInfo()
{
    if (!connectToServer())
        return std::nullopt;
    PulseMainloopLock lock(m_mainloop);
    std::optional<PulseServerInfo> answer;
    pa_operation* operation = pa_context_get_server_info(
        m_context,
        [](pa_context*, const pa_server_info* info, void* data) {
            if (info)
                *static_cast<std::optional<PulseServerInfo>*>(data)
                    = PulseServerInfo { text(info->default_sink_name), text(info->default_source_name) };
        },
        &answer);
    if (!awaitLocked(operation))
        return std::nullopt;
    return answer;
}

std::optional<QList<PulseSource>> PulseAudioClient::sources()
{
    if (!connectToServer())
        return std::nullopt;
    PulseMainloopLock lock(m_mainloop);
    ListAnswer<pa_source_info, sourceRecord> answer;
    if (!awaitLocked(pa_context_get_source_info_list(m_context, answer.take, &answer)) || answer.failed)
        return std::nullopt;
    return answer.items;
}

std::optional<PulseSink> PulseAudioClient::sink(const QString& name)
{
    if (!connectToServer())
        return std::nullopt;
    PulseMainloopLock lock(m_mainloop);
    ListAnswer<pa_sink_info, sinkRecord> answer;
    if (!awaitLocked(pa_context_get_sink_info_by_name(m_context, name.toUtf8().constData(), answer.take, &answer))
        || answer.failed || answer.items.isEmpty())
        return std::nullopt;
    return answer.items.first();
}

std::optional<QList<PulseSourceOutput>> PulseAudioClient::sourceOutputs()
{
    if (!connectToServer())
        return std::nullopt;
    PulseMainloopLock lock(m_mainloop);
    ListAnswer<pa_source_output_info, sourceOutputRecord> answer;
    if (!awaitLocked(pa_context_get_source_output_info_list(m_context, answer.take, &answer)) || answer.failed)
        return std::nullopt;
    return answer.items;
}

int PulseAudioClient::setSinkMute(const QString& name, bool muted)
{
    if (!connectToServer())
        return PA_ERR_CONNECTIONREFUSED;
    PulseMainloopLock lock(m_mainloop);
    SuccessAnswer answer;
    const bool done
        = awaitLocked(pa_context_set_sink_mute_by_name(m_context, name.toUtf8().constData(), muted, answer.take, &answer));
    return done && answer.succeeded ? PA_OK : lastErrorLocked();
}

int PulseAudioClient::setSinkVolume(const QString& name, int channelCount, float volume)
{
    if (channelCount < 1 || channelCount > int(PA_CHANNELS_MAX))
        return PA_ERR_INVALID;
    if (!connectToServer())
        return PA_ERR_CONNECTIONREFUSED;
    PulseMainloopLock lock(m_mainloop);
    pa_cvolume volumes;
    pa_cvolume_set(&volumes, unsigned(channelCount), pa_volume_t(std::lround(volume * PA_VOLUME_NORM)));
    SuccessAnswer answer;
    const bool done = awaitLocked(
        pa_context_set_sink_volume_by_name(m_context, name.toUtf8().constData(), &volumes, answer.take, &answer));
    return done && answer.succeeded ? PA_OK : lastErrorLocked();
}

} // namespace velkin
