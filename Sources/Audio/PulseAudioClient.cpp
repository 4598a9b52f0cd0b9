/*
 * Keeps a copy of the server's state, written on libpulse's event thread and read from the main
 * thread, both under the main loop's lock. A ready context subscribes and asks for everything;
 * later events ask again for one kind, and settleLocked stores the answers and posts the signals.
 * Queries read the copy after isAnsweringLocked, which also probes the server. A lost connection
 * empties the copy and starts the retry timer. Methods ending in Locked need the lock held, as it
 * already is in libpulse's callbacks.
 */
#include "Audio/PulseAudioClient.h"

#include "Audio/PulseContext.h"
#include "Audio/PulseMainloopLock.h"
#include "Core/Support/Log.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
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
    // The average is divided by PA_VOLUME_NORM (65536): 32768 becomes 0.5, and an amplified 98304
    // becomes 1.5.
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
    // The process ID comes as text. A missing or non-numeric one fails the conversion and leaves
    // `pid` unset, not 0.
    const qint32 pid = property(info.proplist, PA_PROP_APPLICATION_PROCESS_ID).toInt(&isNumber);
    if (isNumber)
        output.pid = pid;
    return output;
}

// Drops only our reference: the request goes on and its callback still comes. The operation is
// null when the request could not be sent.
void release(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

PulseAudioClient::PulseAudioClient(QObject* parent)
    : QObject(parent)
    , m_mainloop(pa_threaded_mainloop_new())
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryDelay);
    // Goes through isAnsweringLocked, which connects only when there is no context, so a
    // connection that a query has started meanwhile is not torn down.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        PulseMainloopLock lock(m_mainloop);
        isAnsweringLocked();
    });
    if (pa_threaded_mainloop_start(m_mainloop) < 0)
        qCWarning(Log::audio()) << "The sound server's event thread did not start";
    PulseMainloopLock lock(m_mainloop);
    connectLocked();
}

PulseAudioClient::~PulseAudioClient()
{
    {
        // The lock must be released before the loop is stopped: stopping waits for the event
        // thread, which may itself need the lock to finish.
        PulseMainloopLock lock(m_mainloop);
        disconnectLocked();
    }
    pa_threaded_mainloop_stop(m_mainloop);
    pa_threaded_mainloop_free(m_mainloop);
}

void PulseAudioClient::connectLocked()
{
    disconnectLocked();
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_mainloop), "Velkin");
    m_connectingSince = std::chrono::steady_clock::now();
    pa_context_set_state_callback(m_context, &PulseAudioClient::contextChanged, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        // The reason is read first, as disconnectLocked frees the context that holds it.
        const QString problem = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        disconnectLocked();
        // Queued, because the caller holds the lock here; connectionEnded then runs from the main
        // thread's event loop.
        QMetaObject::invokeMethod(this, [this, problem] { connectionEnded(problem); }, Qt::QueuedConnection);
    }
}

void PulseAudioClient::disconnectLocked()
{
    if (m_context) {
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        releasePulseContext(m_context);
    }
    m_unansweredSince.reset();
    // No answer comes from a released context. A question still marked open would make opens()
    // refuse that kind on every later connection.
    m_incoming = {};
    m_askingServer = m_askingSources = m_askingSinks = m_askingOutputs = {};
}

void PulseAudioClient::contextChanged(pa_context* context, void* self)
{
    auto* client = static_cast<PulseAudioClient*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        // Subscribing comes before asking, so that a change made while the first answers are on
        // their way still brings an event.
        client->subscribeLocked();
        client->askServerLocked();
        client->askSourcesLocked();
        client->askSinksLocked();
        client->askOutputsLocked();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        // Refused, or the server went: what it told is no more.
        const QString problem = QString::fromUtf8(pa_strerror(pa_context_errno(context)));
        // Failed retries find nothing known and so emit nothing; only the loss of real answers is
        // announced. Recordings are left out as they have no signal.
        const bool knewSomething = client->m_known.server || client->m_known.sources || client->m_known.sinks;
        client->m_known = {};
        client->disconnectLocked();
        if (knewSomething) {
            client->post(&PulseAudioClient::sourcesChanged);
            client->post(&PulseAudioClient::sinksChanged);
            client->post(&PulseAudioClient::serverChanged);
        }
        QMetaObject::invokeMethod(client, [client, problem] { client->connectionEnded(problem); }, Qt::QueuedConnection);
    }
}

bool PulseAudioClient::isAnsweringLocked()
{
    if (!m_context) {
        connectLocked();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
        // A connection still being made past the limit counts as silence, but the context is kept
        // and may yet become ready.
        if (now - m_connectingSince >= answerLimit)
            becomeSilent();
        return false;
    }
    // With no server question open, one goes out as a probe, and this query is still answered from
    // the copy. If the server hangs and the probe leaves at 0.1 s, queries get the old answers
    // until 2.1 s, then nothing.
    if (!m_unansweredSince)
        askServerLocked();
    else if (now - *m_unansweredSince >= answerLimit)
        becomeSilent();
    return !m_isSilent;
}

void PulseAudioClient::becomeSilent()
{
    // Only the first call of a silent spell goes on. No signal is emitted here; answered() emits
    // them when the spell ends.
    if (std::exchange(m_isSilent, true))
        return;
    noteProblem(QStringLiteral("it does not answer"));
}

void PulseAudioClient::answered()
{
    noteProblem({});
    // Runs after every server answer, so it must stay quiet unless a silent spell has just ended.
    if (!std::exchange(m_isSilent, false))
        return;
    // What was asked while it did not answer was given nothing.
    Q_EMIT sourcesChanged();
    Q_EMIT sinksChanged();
    Q_EMIT serverChanged();
}

void PulseAudioClient::connectionEnded(const QString& problem)
{
    // A server that is not there is one lasting want, whatever each try
    // was refused with.
    if (std::exchange(m_isSilent, false) || m_problem.isEmpty())
        noteProblem(problem);
    m_retry.start();
}

void PulseAudioClient::post(Signal changed)
{
    // Emitting at once would run directly connected listeners on the event thread with the lock
    // held. The queued call runs on this object's thread.
    QMetaObject::invokeMethod(this, [this, changed] { Q_EMIT(this->*changed)(); }, Qt::QueuedConnection);
}

bool PulseAudioClient::opens(Asking& asking)
{
    // A burst of events costs one more question, not one each: ten changes during an open question
    // only set this flag.
    if (asking.isOpen) {
        asking.isWanted = true;
        return false;
    }
    asking.isOpen = true;
    return true;
}

// A failed answer leaves `known` as it was, and an equal one posts nothing. A first answer always
// differs from the unset value, even an empty list. The question is closed before returning, so
// that the caller can ask again at once when told to.
template<typename T>
bool PulseAudioClient::settleLocked(Asking& asking, std::optional<T> answer, std::optional<T>& known, Signal changed)
{
    asking.isOpen = false;
    if (answer && answer != known) {
        known = std::move(answer);
        if (changed)
            post(changed);
    }
    return std::exchange(asking.isWanted, false);
}

void PulseAudioClient::askServerLocked()
{
    if (!opens(m_askingServer))
        return;
    if (!m_unansweredSince)
        m_unansweredSince = std::chrono::steady_clock::now();
    release(pa_context_get_server_info(
        m_context,
        [](pa_context*, const pa_server_info* info, void* self) {
            auto* client = static_cast<PulseAudioClient*>(self);
            // Even a failed answer, with null `info`, shows that the server is there, so the clock
            // stops before the content is looked at.
            client->m_unansweredSince.reset();
            QMetaObject::invokeMethod(client, &PulseAudioClient::answered, Qt::QueuedConnection);
            std::optional<PulseServerInfo> answer;
            if (info)
                answer = PulseServerInfo { text(info->default_sink_name), text(info->default_source_name) };
            if (client->settleLocked(client->m_askingServer, std::move(answer), client->m_known.server,
                    &PulseAudioClient::serverChanged))
                client->askServerLocked();
        },
        this));
}

// The callback goes to a C function and can capture nothing, so the converter and the member
// pointers come as template arguments.
template<typename Info, auto convert, auto request, auto list, auto asking, auto changed>
void PulseAudioClient::askListLocked()
{
    if (!opens(this->*asking))
        return;
    (m_incoming.*list).emplace();
    release(request(
        m_context,
        [](pa_context*, const Info* info, int endOfList, void* self) {
            auto* client = static_cast<PulseAudioClient*>(self);
            auto& incoming = client->m_incoming.*list;
            // Called once per entry with 0, then once with a positive value at the end or a
            // negative one on failure: two sinks give 0, 0, 1.
            if (endOfList == 0) {
                if (info)
                    incoming->append(convert(*info));
                return;
            }
            // A failure passes nothing on, so a half-gathered list never replaces the known one.
            // No devices at all still gives an empty list, which is stored.
            if (client->settleLocked(client->*asking, endOfList > 0 ? std::exchange(incoming, std::nullopt) : std::nullopt,
                    client->m_known.*list, changed))
                client->askListLocked<Info, convert, request, list, asking, changed>();
        },
        this));
}

void PulseAudioClient::askSourcesLocked()
{
    askListLocked<pa_source_info, sourceRecord, pa_context_get_source_info_list, &Known::sources,
        &PulseAudioClient::m_askingSources, &PulseAudioClient::sourcesChanged>();
}

void PulseAudioClient::askSinksLocked()
{
    askListLocked<pa_sink_info, sinkRecord, pa_context_get_sink_info_list, &Known::sinks, &PulseAudioClient::m_askingSinks,
        &PulseAudioClient::sinksChanged>();
}

// Other programs' recordings are asked, not watched: no signal.
void PulseAudioClient::askOutputsLocked()
{
    askListLocked<pa_source_output_info, sourceOutputRecord, pa_context_get_source_output_info_list, &Known::outputs,
        &PulseAudioClient::m_askingOutputs, Signal(nullptr)>();
}

void PulseAudioClient::subscribeLocked()
{
    pa_context_set_subscribe_callback(
        m_context,
        [](pa_context*, pa_subscription_event_type_t event, uint32_t, void* self) {
            auto* client = static_cast<PulseAudioClient*>(self);
            // The event also says whether something was added, changed or removed. That part is
            // masked off, because the whole list is asked again in each case.
            switch (event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
            case PA_SUBSCRIPTION_EVENT_SOURCE:
                client->askSourcesLocked();
                break;
            case PA_SUBSCRIPTION_EVENT_SINK:
                client->askSinksLocked();
                break;
            case PA_SUBSCRIPTION_EVENT_SERVER:
                client->askServerLocked();
                break;
            case PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT:
                client->askOutputsLocked();
                break;
            default:
                break;
            }
        },
        this);
    // Must name the same kinds as the switch above: one missing here brings no events, and one
    // missing there is ignored.
    const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SINK
        | PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT);
    release(pa_context_subscribe(m_context, mask, nullptr, nullptr));
}

// The settings and the set-up ask several times a second: a lasting
// condition is logged once.
void PulseAudioClient::noteProblem(const QString& problem)
{
    // The stored problem starts empty, so a first connection that succeeds logs nothing.
    if (problem == m_problem)
        return;
    if (!problem.isEmpty())
        qCInfo(Log::audio()).noquote() << QStringLiteral("No sound server: %1").arg(problem);
    else
        qCInfo(Log::audio()) << "The sound server answers again";
    m_problem = problem;
}

std::optional<PulseServerInfo> PulseAudioClient::serverInfo()
{
    PulseMainloopLock lock(m_mainloop);
    return isAnsweringLocked() ? m_known.server : std::nullopt;
}

std::optional<QList<PulseSource>> PulseAudioClient::sources()
{
    PulseMainloopLock lock(m_mainloop);
    return isAnsweringLocked() ? m_known.sources : std::nullopt;
}

std::optional<PulseSink> PulseAudioClient::sink(const QString& name)
{
    PulseMainloopLock lock(m_mainloop);
    // A silent server, a list not yet told and an unknown name all give nothing; the caller cannot
    // tell them apart.
    if (!isAnsweringLocked() || !m_known.sinks)
        return std::nullopt;
    const auto found = std::find_if(
        m_known.sinks->cbegin(), m_known.sinks->cend(), [&name](const PulseSink& sink) { return sink.name == name; });
    // Returns a copy, as the event thread may replace the list once the lock is released.
    return found != m_known.sinks->cend() ? std::optional(*found) : std::nullopt;
}

std::optional<QList<PulseSourceOutput>> PulseAudioClient::sourceOutputs()
{
    PulseMainloopLock lock(m_mainloop);
    return isAnsweringLocked() ? m_known.outputs : std::nullopt;
}

void PulseAudioClient::changeLocked(const std::function<pa_operation*(void (*)(pa_context*, int, void*), void*)>& send)
{
    const auto refused = [](const QString& reason) {
        qCCritical(Log::audio()).noquote() << QStringLiteral("Couldn't change the sound output: %1").arg(reason);
    };
    if (!isAnsweringLocked()) {
        refused(QStringLiteral("the sound server is not answering"));
        return;
    }
    // Runs later on the event thread, after this method has returned, so it captures nothing and
    // takes the reason from the context it is given.
    const auto settled = [](pa_context* context, int success, void*) {
        if (!success)
            qCCritical(Log::audio()).noquote() << QStringLiteral("Couldn't change the sound output: %1")
                                                      .arg(QString::fromUtf8(pa_strerror(pa_context_errno(context))));
    };
    // No operation means that the request was not sent and `settled` will not be called, so the
    // refusal is logged here.
    if (pa_operation* operation = send(settled, nullptr))
        pa_operation_unref(operation);
    else
        refused(QString::fromUtf8(pa_strerror(pa_context_errno(m_context))));
}

void PulseAudioClient::setSinkMute(const QString& name, bool muted)
{
    PulseMainloopLock lock(m_mainloop);
    // Capturing by reference works because changeLocked calls this before it returns. The known
    // sinks are not touched; the new state arrives with the server's sink event.
    changeLocked([&](pa_context_success_cb_t settled, void* data) {
        return pa_context_set_sink_mute_by_name(m_context, name.toUtf8().constData(), muted, settled, data);
    });
}

void PulseAudioClient::setSinkVolume(const QString& name, int channelCount, float volume)
{
    // pa_cvolume has room for PA_CHANNELS_MAX channels, and pa_cvolume_set does not accept a count
    // outside this range.
    if (channelCount < 1 || channelCount > int(PA_CHANNELS_MAX))
        return;
    pa_cvolume volumes;
    // The reverse of the scaling in sinkRecord: 0.5 becomes 32768 for every channel.
    pa_cvolume_set(&volumes, unsigned(channelCount), pa_volume_t(std::lround(volume * PA_VOLUME_NORM)));
    PulseMainloopLock lock(m_mainloop);
    changeLocked([&](pa_context_success_cb_t settled, void* data) {
        return pa_context_set_sink_volume_by_name(m_context, name.toUtf8().constData(), &volumes, settled, data);
    });
}

} // namespace velkin
