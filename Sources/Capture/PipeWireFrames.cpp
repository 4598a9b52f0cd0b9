/*
 * Connects one PipeWire input stream per node and keeps each one's newest picture for a caller on
 * another thread. The constructor builds loop, context, core and streams, and starts the loop's
 * thread last. From then on the callbacks on that thread settle the format, copy frames and note
 * failures in `Shared`, whose mutex guards what the two threads exchange. A frame or a failure
 * cancels the shared token, which ends a wait on it. A caller takes the token from next() first
 * and looks at failure() and latest() afterwards, so news that comes between the look and the wait
 * is not missed.
 */
#include "Capture/PipeWireFrames.h"

#include "Core/Contracts/ScreenUnseen.h"

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <fcntl.h>

#include <array>
#include <mutex>

namespace velkin {

namespace {

// The pixel formats read: those a compositor offers for shared memory,
// which lie in memory as Qt's RGB32 (blue first) or RGBX8888 (red first).
std::optional<QImage::Format> imageFormat(spa_video_format format)
{
    // The formats with alpha map to the same opaque ones as those without, so the fourth byte is
    // ignored. For another format the empty result makes formatChanged fail the cast.
    switch (format) {
    case SPA_VIDEO_FORMAT_BGRx:
    case SPA_VIDEO_FORMAT_BGRA:
        return QImage::Format_RGB32;
    case SPA_VIDEO_FORMAT_RGBx:
    case SPA_VIDEO_FORMAT_RGBA:
        return QImage::Format_RGBX8888;
    default:
        return std::nullopt;
    }
}

// The pod is written into the builder's memory and the returned pointer leads there, so the caller
// must keep that memory until the stream is connected. In each choice the first value is the
// preferred one, which is why BGRx stands twice among the five: once as the default, once as an
// alternative.
const spa_pod* wantedFormat(spa_pod_builder& builder)
{
    const spa_rectangle size = SPA_RECTANGLE(1920, 1080);
    const spa_rectangle smallest = SPA_RECTANGLE(1, 1);
    const spa_rectangle largest = SPA_RECTANGLE(16384, 16384);
    const spa_fraction rate = SPA_FRACTION(30, 1);
    // A rate of 0/1 stands for a variable one, so a stream that sends frames only when the screen
    // changes matches too.
    const spa_fraction slowest = SPA_FRACTION(0, 1);
    const spa_fraction fastest = SPA_FRACTION(1000, 1);
    return static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_Format,
        SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
            SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest), SPA_FORMAT_VIDEO_framerate,
        SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
}

// Buffers in memory the process can map, each with its header (whose flags
// tell a corrupted frame) and the part of it that holds the picture.
std::array<const spa_pod*, 3> wantedBuffers(spa_pod_builder& builder)
{
    // The data types are a mask with one bit per type. The bit for DMA-BUF is left out, since
    // frameOf reads the pixels through a plain pointer. All three pods lie one after another in
    // the builder's memory and last no longer than it does.
    return {
        static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamBuffers,
            SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr)))),
        static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
            SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header), SPA_PARAM_META_size,
            SPA_POD_Int(sizeof(spa_meta_header)))),
        static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
            SPA_PARAM_META_type, SPA_POD_Id(SPA_META_VideoCrop), SPA_PARAM_META_size,
            SPA_POD_Int(sizeof(spa_meta_region)))),
    };
}

} // namespace

// The PipeWire objects and the callbacks that serve them. The listeners hold raw pointers to this
// object and to its streams, so it must stay at one address, which `m_reader` sees to.
struct PipeWireFrames::Reader {
    // What PipeWire's thread hands the main thread.
    struct Shared {
        mutable std::mutex mutex;
        QList<QImage> frames;
        // Cancelled means that something came since it was handed out; next() then puts a new one
        // in its place.
        CancelToken next;
        std::optional<QString> failure;

        // Keeps the first reason and drops later ones, but cancels the token each time. Called
        // from the callbacks without the mutex held, as it locks it itself.
        void fail(const QString& reason)
        {
            std::lock_guard lock(mutex);
            if (!failure)
                failure = reason;
            next.cancel();
        }
    };

    // Allocated one by one, because PipeWire links `listener` into a list of its own and gets the
    // address of the whole as callback data: growing the vector moves only the pointers.
    struct Stream {
        Reader* reader = nullptr;
        qsizetype index = 0;
        pw_stream* stream = nullptr;
        spa_hook listener {};
        // Set by formatChanged and read by process, both on the loop's thread, so it needs no
        // lock.
        spa_video_info_raw format {};
    };

    Shared shared;
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    spa_hook coreListener {};
    std::vector<std::unique_ptr<Stream>> streams;

    static void formatChanged(void* data, uint32_t id, const spa_pod* param)
    {
        auto* stream = static_cast<Stream*>(data);
        // Other parameters are announced here too, and a null one means that the format was
        // cleared; neither calls for buffers.
        if (id != SPA_PARAM_Format || !param)
            return;
        if (spa_format_video_raw_parse(param, &stream->format) < 0 || !imageFormat(stream->format.format)) {
            stream->reader->shared.fail(QStringLiteral("the screen cast's stream has a pixel format that cannot be read"));
            return;
        }
        // Holds the three pods while they are handed over. Buffers are asked for only now, in
        // answer to the agreed format.
        std::array<uint8_t, 1024> memory {};
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(memory.data(), uint32_t(memory.size()));
        std::array<const spa_pod*, 3> params = wantedBuffers(builder);
        pw_stream_update_params(stream->stream, params.data(), uint32_t(params.size()));
    }

    // Only an error counts as a failure. A stream that stays connected without sending anything is
    // not reported here, so the caller needs a time limit of its own.
    static void stateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error)
    {
        if (state == PW_STREAM_STATE_ERROR)
            static_cast<Stream*>(data)->reader->shared.fail(
                QStringLiteral("the screen cast's stream failed: %1").arg(QString::fromUtf8(error)));
    }

    static void process(void* data)
    {
        auto* stream = static_cast<Stream*>(data);
        pw_buffer* buffer = pw_stream_dequeue_buffer(stream->stream);
        if (!buffer)
            return;
        // Copied before the buffer is queued again, since the compositor may then draw into it.
        // The lock is taken only after the copy, so the main thread never waits for pixels to be
        // copied.
        const QImage frame = frameOf(*stream, *buffer->buffer);
        pw_stream_queue_buffer(stream->stream, buffer);
        // A buffer without a picture only moves the pointer.
        if (frame.isNull())
            return;
        Shared& shared = stream->reader->shared;
        std::lock_guard lock(shared.mutex);
        // Replaces the image rather than writing into it: one that latest() gave out earlier keeps
        // its pixels.
        shared.frames[stream->index] = frame;
        shared.next.cancel();
    }

    // The picture a buffer holds, in memory of its own; null where it holds
    // none, or a corrupted one.
    static QImage frameOf(const Stream& stream, const spa_buffer& buffer)
    {
        const auto* header = static_cast<const spa_meta_header*>(
            spa_buffer_find_meta_data(&buffer, SPA_META_Header, sizeof(spa_meta_header)));
        // A buffer without a header is taken as intact.
        if (header && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED))
            return {};
        const spa_data& plane = buffer.datas[0];
        const std::optional<QImage::Format> format = imageFormat(stream.format.format);
        if (!plane.data || !plane.chunk || plane.chunk->size == 0 || !format)
            return {};
        // Without a positive stride the rows are taken as packed, four bytes a pixel: a width of
        // 1920 gives 7680 bytes.
        const int stride = plane.chunk->stride > 0 ? plane.chunk->stride : int(stream.format.size.width * 4);
        // Only wraps the mapped memory, so it must not outlive this call.
        const QImage whole(static_cast<const uchar*>(plane.data) + plane.chunk->offset, int(stream.format.size.width),
            int(stream.format.size.height), stride, *format);
        // Starts as the whole picture and is narrowed to the crop where there is one: a 1920x1088
        // buffer with a crop of 1920x1080 at 0,0 gives the upper 1080 rows. Intersecting keeps a
        // crop that reaches past the edge from adding blank pixels.
        QRect part = whole.rect();
        const auto* crop = static_cast<const spa_meta_region*>(
            spa_buffer_find_meta_data(&buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)));
        if (crop && spa_meta_region_is_valid(crop))
            part &= QRect(crop->region.position.x, crop->region.position.y, int(crop->region.size.width),
                int(crop->region.size.height));
        // The copy has to come first: convertToFormat returns an image that already is RGB32
        // without copying it, and the result would still point into the buffer.
        return whole.copy(part).convertToFormat(QImage::Format_RGB32);
    }

    static void coreError(void* data, uint32_t id, int, int, const char* message)
    {
        // Errors on other objects do not end the cast here; a stream reports its own through
        // stateChanged.
        if (id == PW_ID_CORE)
            static_cast<Reader*>(data)->shared.fail(
                QStringLiteral("PipeWire ended the screen cast: %1").arg(QString::fromUtf8(message)));
    }

    // Static because PipeWire keeps a pointer to the table instead of copying it. Callbacks left
    // null are not called.
    static constexpr pw_stream_events streamEvents = [] {
        pw_stream_events events {};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = stateChanged;
        events.param_changed = formatChanged;
        events.process = process;
        return events;
    }();
    static constexpr pw_core_events coreEvents = [] {
        pw_core_events events {};
        events.version = PW_VERSION_CORE_EVENTS;
        events.error = coreError;
        return events;
    }();

    // Also cleans up after a constructor that threw halfway, hence the null checks. The loop stops
    // first, which joins its thread, so no callback runs on it during the rest. Then each object
    // goes before the one it was made from: streams, core, context, loop. The `Stream` structs
    // outlive this body, so a callback made while a stream is destroyed still finds its data.
    ~Reader()
    {
        if (loop)
            pw_thread_loop_stop(loop);
        for (const auto& stream : streams) {
            if (stream->stream)
                pw_stream_destroy(stream->stream);
        }
        if (core)
            pw_core_disconnect(core);
        if (context)
            pw_context_destroy(context);
        if (loop)
            pw_thread_loop_destroy(loop);
    }
};

PipeWireFrames::PipeWireFrames(const QDBusUnixFileDescriptor& remote, const QList<quint32>& nodes)
    : m_reader(std::make_unique<Reader>())
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { pw_init(nullptr, nullptr); });
    Reader& reader = *m_reader;
    // One null image per node, in place before the thread runs, so process can write to its index
    // at once.
    reader.shared.frames.resize(nodes.size());
    reader.loop = pw_thread_loop_new("velkin-screen-cast", nullptr);
    if (!reader.loop)
        throw ScreenUnseen(QStringLiteral("PipeWire's thread could not be made for the screen cast"));
    reader.context = pw_context_new(pw_thread_loop_get_loop(reader.loop), nullptr, 0);
    // PipeWire takes the descriptor it is given and closes it.
    const int descriptor = fcntl(remote.fileDescriptor(), F_DUPFD_CLOEXEC, 3);
    // A missing context, a failed duplication and a failed connection all leave `core` null, so
    // the one check below covers them.
    reader.core = reader.context && descriptor >= 0 ? pw_context_connect_fd(reader.context, descriptor, nullptr, 0) : nullptr;
    if (!reader.core)
        throw ScreenUnseen(QStringLiteral("PipeWire could not be reached through the screen cast's remote"));
    pw_core_add_listener(reader.core, &reader.coreListener, &Reader::coreEvents, &reader);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        auto stream = std::make_unique<Reader::Stream>();
        stream->reader = &reader;
        stream->index = i;
        stream->stream = pw_stream_new(reader.core, "velkin-screen",
            pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_ROLE, "Screen",
                nullptr));
        if (!stream->stream)
            throw ScreenUnseen(QStringLiteral("PipeWire made no stream for the screen cast"));
        pw_stream_add_listener(stream->stream, &stream->listener, &Reader::streamEvents, stream.get());
        std::array<uint8_t, 1024> memory {};
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(memory.data(), uint32_t(memory.size()));
        const spa_pod* format = wantedFormat(builder);
        // MAP_BUFFERS has PipeWire map the shared memory; without it `plane.data` would be null
        // for a MemFd buffer and frameOf would find no picture.
        const int connected = pw_stream_connect(stream->stream, PW_DIRECTION_INPUT, nodes[i],
            pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), &format, 1);
        // Handed to the reader before the result is checked, so that its destructor destroys the
        // stream if this throws.
        reader.streams.push_back(std::move(stream));
        if (connected < 0)
            throw ScreenUnseen(QStringLiteral("PipeWire could not connect to the screen cast's stream %1").arg(nodes[i]));
    }
    // Started last, so no callback runs while the streams are still being set up, and the setup
    // needs no loop lock.
    if (pw_thread_loop_start(reader.loop) < 0)
        throw ScreenUnseen(QStringLiteral("PipeWire's thread could not be started for the screen cast"));
}

PipeWireFrames::~PipeWireFrames() = default;

// Calls with no news in between share one token. Since it is replaced under the mutex that process
// and fail cancel it under, no cancellation falls between the check and the return.
CancelToken PipeWireFrames::next()
{
    std::lock_guard lock(m_reader->shared.mutex);
    if (m_reader->shared.next.isCancelled())
        m_reader->shared.next = CancelToken();
    return m_reader->shared.next;
}

QImage PipeWireFrames::latest(qsizetype index) const
{
    std::lock_guard lock(m_reader->shared.mutex);
    // An index out of range gives a null image too. The returned image shares its pixels, so the
    // lock is held only briefly.
    return m_reader->shared.frames.value(index);
}

std::optional<QString> PipeWireFrames::failure() const
{
    std::lock_guard lock(m_reader->shared.mutex);
    return m_reader->shared.failure;
}

} // namespace velkin
