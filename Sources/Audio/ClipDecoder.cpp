/*
 * Decodes a whole encoded clip held in memory to 16-bit PCM with FFmpeg. MemoryFile serves the
 * bytes through FFmpeg's read and seek callbacks, the demuxer splits them into packets,
 * decodePacket feeds those of the chosen audio stream to the decoder, and SampleWriter converts
 * each frame and appends it to the clip. The first frame fixes the clip's rate and channel count.
 * At the end the decoder is drained before the resampler, since its last frames still have to pass
 * through it. Refusals and FFmpeg errors leave as ClipDecodeError, and the owning pointers release
 * the FFmpeg objects on the way.
 */
#include "Audio/ClipDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace velkin::ClipDecoder {

namespace {

constexpr int readBlock = 4096;

// The clip's bytes, read by FFmpeg as a file.
struct MemoryFile {
    // Only a reference: the array must outlive every read.
    const QByteArray& bytes;
    qint64 position = 0;

    static int read(void* opaque, uint8_t* buffer, int size)
    {
        auto* file = static_cast<MemoryFile*>(opaque);
        const qint64 left = file->bytes.size() - file->position;
        // The end is told by its own code, as FFmpeg does not take a count of 0 for it.
        if (left <= 0)
            return AVERROR_EOF;
        const int count = int(std::min<qint64>(left, size));
        std::memcpy(buffer, file->bytes.constData() + file->position, size_t(count));
        file->position += count;
        return count;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence)
    {
        auto* file = static_cast<MemoryFile*>(opaque);
        const qint64 size = file->bytes.size();
        // A question about the size, not a move: the position stays as it is.
        if (whence == AVSEEK_SIZE)
            return size;
        qint64 target = -1;
        // AVSEEK_FORCE is a flag that may be set on top of the origin, so it is masked out before
        // the comparison.
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = file->position + offset;
            break;
        case SEEK_END:
            target = size + offset;
            break;
        }
        // An unknown origin leaves the target at -1 and is refused here. A target equal to the
        // size is allowed; the next read then reports the end.
        if (target < 0 || target > size)
            return AVERROR(EINVAL);
        file->position = target;
        return target;
    }
};

// FFmpeg's free functions take the address of a pointer and null it; here that is the address of
// the parameter, a copy the unique_ptr no longer needs.
struct InputDeleter {
    void operator()(AVIOContext* io) const
    {
        // FFmpeg may have replaced the buffer since the context was made, so the one it holds now
        // is freed, not the one first allocated. Freeing the context does not free it.
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
template<typename T>
using Owned = std::unique_ptr<T, InputDeleter>;

QString describe(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromUtf8(text);
}

[[noreturn]] void fail(const QString& what, int error)
{
    throw ClipDecodeError(QStringLiteral("%1: %2").arg(what, describe(error)));
}

// The form of the samples a resampler was made for.
class FrameForm {
public:
    explicit FrameForm(const AVFrame& frame)
        : sampleRate(frame.sample_rate)
        , format(frame.format)
    {
        // A decoder that knows only the count gives no order: the count's
        // usual layout is meant.
        if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame.ch_layout) == 0)
            av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
        else
            av_channel_layout_copy(&layout, &frame.ch_layout);
    }
    // The layout may own memory that the destructor releases, so a plain member copy would release
    // it twice.
    FrameForm(const FrameForm&) = delete;
    FrameForm& operator=(const FrameForm&) = delete;
    ~FrameForm() { av_channel_layout_uninit(&layout); }

    bool operator==(const FrameForm& other) const
    {
        // The comparison gives 0 only for equal layouts; a difference or an error both count as
        // another form, which leads to a new resampler.
        return sampleRate == other.sampleRate && format == other.format
            && av_channel_layout_compare(&layout, &other.layout) == 0;
    }

    int sampleRate;
    int format;
    AVChannelLayout layout {};
};

// Decoded frames, converted to interleaved 16-bit samples at the rate and
// channel count of the first as they come.
class SampleWriter {
public:
    explicit SampleWriter(const Bounds& bounds) : m_bounds(bounds) { }

    // Keeps one resampler for as long as the form stays the same. If a clip starts at 44100 Hz
    // mono and goes on at 48000 Hz stereo, the old resampler is emptied and a new one turns the
    // second part into 44100 Hz mono.
    void take(const AVFrame& frame)
    {
        auto form = std::make_unique<FrameForm>(frame);
        // Comes before the form is used, so that a refused rate or channel count never reaches a
        // resampler.
        check(*form);
        if (!m_form || !(*form == *m_form)) {
            // What the old resampler still holds belongs before the new part.
            if (m_resampler)
                convert(nullptr, 0);
            start(std::move(form));
        }
        convert(frame.extended_data, frame.nb_samples);
    }

    PcmClip finish()
    {
        // A change of rate leaves a few samples waiting in the resampler; without this the clip
        // would lose its tail. No resampler means that no frame was ever taken, and the clip stays
        // empty.
        if (m_resampler)
            convert(nullptr, 0);
        return m_clip;
    }

private:
    static void check(const FrameForm& form)
    {
        if (form.sampleRate < lowestRate || form.sampleRate > highestRate)
            throw ClipDecodeError(QStringLiteral("The clip's sample rate of %1 Hz is not one speech is sent at (%2 to %3 Hz)")
                                      .arg(form.sampleRate)
                                      .arg(lowestRate)
                                      .arg(highestRate));
        if (form.layout.nb_channels < 1)
            throw ClipDecodeError(QStringLiteral("The clip's sound has no channels"));
    }

    void start(std::unique_ptr<FrameForm> form)
    {
        // A rate of 0 marks a clip without a first frame. Later forms leave rate and channel count
        // alone, so the samples already written stay valid. Six channels give 2, one gives 1.
        if (m_clip.sampleRate == 0) {
            m_clip.sampleRate = form->sampleRate;
            m_clip.channelCount = std::min(form->layout.nb_channels, 2);
        }
        AVChannelLayout output {};
        av_channel_layout_default(&output, m_clip.channelCount);
        SwrContext* resampler = nullptr;
        int result = swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, m_clip.sampleRate, &form->layout,
            AVSampleFormat(form->format), form->sampleRate, 0, nullptr);
        av_channel_layout_uninit(&output);
        // Owned before the result is looked at, so that a throw below still frees it.
        m_resampler.reset(resampler);
        m_form = std::move(form);
        if (result < 0)
            fail(QStringLiteral("The clip's sample format cannot be converted"), result);
        if ((result = swr_init(resampler)) < 0)
            fail(QStringLiteral("The clip's sample format cannot be converted"), result);
    }

    // Appends what the resampler gives for these input samples; null input with a count of 0 asks
    // for what it still holds.
    void convert(uint8_t* const* input, int count)
    {
        // An upper bound on the frames to come, counting those held back from earlier calls; the
        // true number is known only after the conversion.
        const int room = swr_get_out_samples(m_resampler.get(), count);
        if (room <= 0)
            return;
        const qsizetype frameBytes = qsizetype(2) * m_clip.channelCount;
        const qsizetype start = m_clip.samples.size();
        // Checked before the array grows, and in frames, not bytes: at 44100 Hz a bound of 180 s
        // allows 7,938,000 frames. As the room is an upper bound, a clip just under the limit can
        // be refused too.
        if (start / frameBytes + room > qsizetype(m_bounds.longestSeconds) * m_clip.sampleRate)
            throw ClipDecodeError(QStringLiteral("The clip is longer than %1 can be (%2 s)")
                                      .arg(QString::fromLatin1(m_bounds.what))
                                      .arg(m_bounds.longestSeconds));
        // Grown to the upper bound first and cut back to the converted frames below. The output
        // pointer is taken after the growth, which may move the data.
        m_clip.samples.resize(start + room * frameBytes);
        auto* output = reinterpret_cast<uint8_t*>(m_clip.samples.data() + start);
        const int converted
            = swr_convert(m_resampler.get(), &output, room, const_cast<const uint8_t**>(input), count);
        m_clip.samples.resize(start + std::max(converted, 0) * frameBytes);
        if (converted < 0)
            fail(QStringLiteral("The clip's samples could not be converted"), converted);
    }

    // Held by reference, so the bounds must outlive the writer.
    const Bounds& m_bounds;
    std::unique_ptr<FrameForm> m_form;
    Owned<SwrContext> m_resampler;
    PcmClip m_clip { .samples = {}, .sampleRate = 0, .channelCount = 1 };
};

// Sends one packet (or the end, for null) and takes every frame it gives.
void decodePacket(AVCodecContext& codec, const AVPacket* packet, AVFrame& frame, SampleWriter& writer)
{
    int result = avcodec_send_packet(&codec, packet);
    // A damaged packet is skipped, as players do; the end is never refused.
    // The decoder may find the damage only when its frame is asked for (a
    // WAV's stray bytes after its last whole frame): that frame is skipped
    // too, and the frames after it are still taken.
    if (result < 0 && result != AVERROR_INVALIDDATA)
        fail(QStringLiteral("The clip could not be decoded"), result);
    // Taking frames until the decoder has no more leaves it ready to accept the next packet.
    while ((result = avcodec_receive_frame(&codec, &frame)) >= 0 || result == AVERROR_INVALIDDATA) {
        if (result < 0)
            continue;
        writer.take(frame);
        av_frame_unref(&frame);
    }
    // EAGAIN means that the decoder wants another packet, end of file that it is fully drained;
    // both are the normal ways out of the loop.
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
        fail(QStringLiteral("The clip could not be decoded"), result);
}

} // namespace

PcmClip decode(const QByteArray& encoded, const Bounds& bounds)
{
    if (encoded.isEmpty())
        throw ClipDecodeError(QStringLiteral("The clip is empty"));
    if (encoded.size() > bounds.largestBytes)
        throw ClipDecodeError(QStringLiteral("The clip is larger than %1 can be (%2 MB)")
                                  .arg(QString::fromLatin1(bounds.what))
                                  .arg(bounds.largestBytes / (1024 * 1024)));
    // The order of these locals matters: they are destroyed in reverse, so the format context
    // closes before the I/O context it reads through, and that one goes before the file behind it.
    MemoryFile file { encoded };
    auto* buffer = static_cast<unsigned char*>(av_malloc(readBlock));
    Owned<AVIOContext> io(avio_alloc_context(buffer, readBlock, 0, &file, &MemoryFile::read, nullptr, &MemoryFile::seek));
    // The buffer belongs to the I/O context only once that exists; until then it has to be freed
    // by hand.
    if (!io) {
        av_free(buffer);
        throw ClipDecodeError(QStringLiteral("Out of memory for the clip"));
    }
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened)
        throw ClipDecodeError(QStringLiteral("Out of memory for the clip"));
    opened->pb = io.get();
    // Tells FFmpeg that the I/O context is the caller's, so closing the format leaves it to its
    // own owner.
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The name only tells the prober what to expect; a failed open frees
    // the context.
    int result = avformat_open_input(&opened, "clip.mp3", nullptr, nullptr);
    if (result < 0)
        fail(QStringLiteral("The clip is not audio"), result);
    // Owned only from here on, because a failed open has already freed the context.
    Owned<AVFormatContext> format(opened);
    if ((result = avformat_find_stream_info(format.get(), nullptr)) < 0)
        fail(QStringLiteral("The clip is not audio"), result);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    // A stream may be found without a decoder for it; then there is no FFmpeg error to pass on and
    // one is supplied.
    if (stream < 0 || !decoder)
        fail(QStringLiteral("The clip holds no sound"), stream < 0 ? stream : AVERROR_DECODER_NOT_FOUND);
    Owned<AVCodecContext> codec(avcodec_alloc_context3(decoder));
    if (!codec)
        throw ClipDecodeError(QStringLiteral("Out of memory for the clip"));
    if ((result = avcodec_parameters_to_context(codec.get(), format->streams[stream]->codecpar)) < 0
        || (result = avcodec_open2(codec.get(), decoder, nullptr)) < 0)
        fail(QStringLiteral("The clip's sound cannot be decoded"), result);

    Owned<AVPacket> packet(av_packet_alloc());
    Owned<AVFrame> frame(av_frame_alloc());
    if (!packet || !frame)
        throw ClipDecodeError(QStringLiteral("Out of memory for the clip"));
    SampleWriter writer(bounds);
    while ((result = av_read_frame(format.get(), packet.get())) >= 0) {
        // Packets of other streams, such as a video's pictures, are read and dropped.
        if (packet->stream_index == stream)
            decodePacket(*codec, packet.get(), *frame, writer);
        av_packet_unref(packet.get());
    }
    // The loop ends on any negative result, and only the end of the file is a normal one.
    if (result != AVERROR_EOF)
        fail(QStringLiteral("The clip could not be read"), result);
    decodePacket(*codec, nullptr, *frame, writer);
    PcmClip clip = writer.finish();
    // Also reached when every packet was damaged and skipped.
    if (clip.samples.isEmpty())
        throw ClipDecodeError(QStringLiteral("The clip holds no sound"));
    return clip;
}

} // namespace velkin::ClipDecoder
