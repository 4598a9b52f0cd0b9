#include "Audio/AudioLevel.h"
#include "Audio/PCM16Converter.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace velkin {
namespace {

// Interleaved samples of a sine on the first channel and silence on the
// others.
std::vector<float> sine(double frequency, int sampleRate, qsizetype frames, int channels = 1, float amplitude = 0.5f)
{
    std::vector<float> samples(size_t(frames * channels), 0.0f);
    for (qsizetype i = 0; i < frames; ++i)
        samples[size_t(i * channels)] = amplitude * float(std::sin(2 * std::numbers::pi * frequency * double(i) / sampleRate));
    return samples;
}

std::vector<qint16> samplesOf(const QByteArray& chunk)
{
    std::vector<qint16> samples(size_t(chunk.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(chunk.constData() + 2 * i);
    return samples;
}

// Converts in buffers of `bufferFrames`, one chunk each.
QList<QByteArray> convert(PCM16Converter& converter, const std::vector<float>& samples, int channels, int sampleRate,
    qsizetype bufferFrames)
{
    QList<QByteArray> chunks;
    const qsizetype frames = qsizetype(samples.size()) / channels;
    for (qsizetype start = 0; start < frames; start += bufferFrames) {
        const qsizetype count = std::min(bufferFrames, frames - start);
        chunks.append(converter.convert({ std::span(samples).subspan(size_t(start * channels), size_t(count * channels)),
            channels, sampleRate }));
    }
    return chunks;
}

double rms(const std::vector<qint16>& samples, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

TEST(PCM16ConverterTest, ChunksAre16kMonoAndAContinuousSignal)
{
    for (const int rate : { 48000, 44100, 22050, 8000 }) {
        SCOPED_TRACE(rate);
        const auto input = sine(440, rate, rate * 2, 2);

        PCM16Converter inOneGo;
        const QByteArray whole = convert(inOneGo, input, 2, rate, rate * 2).first();
        PCM16Converter inBuffers;
        const QList<QByteArray> chunks = convert(inBuffers, input, 2, rate, 1024);

        // The same samples however the input is cut: the resampler keeps its
        // state between buffers.
        EXPECT_EQ(chunks.join(), whole);
        for (const QByteArray& chunk : chunks) {
            EXPECT_FALSE(chunk.isEmpty());
            EXPECT_EQ(chunk.size() % 2, 0);
        }
        // Two seconds give two seconds at 16 kHz, but for the filter's delay.
        EXPECT_NEAR(double(whole.size()) / 2, 32000, 32);
        // The tone keeps its level (the first channel at 0.5, the second
        // silent, so 0.25 when averaged: an RMS of 0.177).
        const auto samples = samplesOf(whole);
        EXPECT_NEAR(rms(samples, 1000, samples.size() - 1000), 0.25 / std::sqrt(2), 0.005);
    }
}

TEST(PCM16ConverterTest, FrequenciesAboveTheNewNyquistAreFilteredOut)
{
    PCM16Converter converter;
    // 12 kHz would fold onto 4 kHz without the low-pass filter.
    const auto samples = samplesOf(convert(converter, sine(12000, 48000, 48000), 1, 48000, 48000).first());
    EXPECT_LT(rms(samples, 1000, samples.size() - 1000), 0.001);

    // 4 kHz, well inside the speech band, keeps its level.
    PCM16Converter passing;
    const auto kept = samplesOf(convert(passing, sine(4000, 48000, 48000), 1, 48000, 48000).first());
    EXPECT_NEAR(rms(kept, 1000, kept.size() - 1000), 0.5 / std::sqrt(2), 0.005);
}

TEST(PCM16ConverterTest, ANewInputFormatStartsAfresh)
{
    const auto at48k = sine(300, 48000, 4800);
    const auto at16k = sine(300, 16000, 3200);

    PCM16Converter switching;
    convert(switching, at48k, 1, 48000, 4800);
    const QList<QByteArray> afterSwitch = convert(switching, at16k, 1, 16000, 1600);

    PCM16Converter fresh;
    EXPECT_EQ(afterSwitch, convert(fresh, at16k, 1, 16000, 1600));
}

TEST(PCM16ConverterTest, SamplesBeyondFullScaleAreClippedAndEmptyBuffersGiveNoChunk)
{
    PCM16Converter converter;
    const std::vector<float> loud(16000, 3.0f);
    const auto samples = samplesOf(converter.convert({ loud, 1, 16000 }));
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back(), 32767);

    EXPECT_TRUE(converter.convert({ {}, 1, 16000 }).isEmpty());
    EXPECT_TRUE(converter.convert({ loud, 1, 0 }).isEmpty());
}

TEST(AudioLevelTest, TheLevelIsTheRootMeanSquareOfTheFirstChannel)
{
    const std::vector<float> zeros(2048, 0.0f);
    EXPECT_EQ(AudioLevel::rootMeanSquareLevel({ zeros, 2, 48000 }), 0);
    EXPECT_TRUE(AudioLevel::isDigitalSilence({ zeros, 2, 48000 }));
    // A buffer of zeros is still converted: the speech service hears silence.
    PCM16Converter converter;
    EXPECT_FALSE(converter.convert({ zeros, 2, 48000 }).isEmpty());

    const std::vector<float> negativeZeros(64, -0.0f);
    EXPECT_TRUE(AudioLevel::isDigitalSilence({ negativeZeros, 1, 16000 }));

    // Full scale on the first channel, nothing on the second.
    std::vector<float> fullScale(2048, 0.0f);
    for (size_t i = 0; i < fullScale.size(); i += 2)
        fullScale[i] = (i / 2) % 2 ? 1.0f : -1.0f;
    EXPECT_DOUBLE_EQ(AudioLevel::rootMeanSquareLevel({ fullScale, 2, 48000 }), 1);
    EXPECT_FALSE(AudioLevel::isDigitalSilence({ fullScale, 2, 48000 }));

    // Sound only on the second channel does not count.
    std::vector<float> secondOnly(2048, 0.0f);
    for (size_t i = 1; i < secondOnly.size(); i += 2)
        secondOnly[i] = 0.5f;
    EXPECT_EQ(AudioLevel::rootMeanSquareLevel({ secondOnly, 2, 48000 }), 0);
    EXPECT_TRUE(AudioLevel::isDigitalSilence({ secondOnly, 2, 48000 }));

    const std::vector<float> overloaded(512, 2.5f);
    EXPECT_DOUBLE_EQ(AudioLevel::rootMeanSquareLevel({ overloaded, 1, 48000 }), 1);
    EXPECT_NEAR(AudioLevel::rootMeanSquareLevel({ sine(440, 48000, 4800), 1, 48000 }), 0.5 / std::sqrt(2), 1e-4);
    EXPECT_EQ(AudioLevel::rootMeanSquareLevel({ {}, 1, 48000 }), 0);
}

} // namespace
} // namespace velkin
