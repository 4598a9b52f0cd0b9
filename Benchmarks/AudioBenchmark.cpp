// The microphone's work on the audio thread must be a tiny share of real
// time: each iteration below handles one second of audio, in the buffers of
// 1,024 frames that the capture stream delivers, so the time per iteration is
// the CPU time per second of audio.

#include "Audio/AudioLevel.h"
#include "Audio/PCM16Converter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace velkin;

namespace {

constexpr qsizetype bufferFrames = 1024;

// One second of speech-like sound: a few tones and a little noise on every
// channel.
std::vector<float> oneSecond(int sampleRate, int channels)
{
    std::vector<float> samples(size_t(sampleRate) * size_t(channels));
    unsigned noise = 12345;
    for (int frame = 0; frame < sampleRate; ++frame) {
        const double t = double(frame) / sampleRate;
        noise = noise * 1103515245u + 12345u;
        const double value = 0.3 * std::sin(2 * std::numbers::pi * 220 * t) + 0.1 * std::sin(2 * std::numbers::pi * 1800 * t)
            + 0.02 * (double(noise >> 16) / 32768.0 - 1);
        for (int channel = 0; channel < channels; ++channel)
            samples[size_t(frame) * size_t(channels) + size_t(channel)] = float(value);
    }
    return samples;
}

template<typename PerBuffer>
void eachBuffer(const std::vector<float>& samples, int sampleRate, int channels, PerBuffer perBuffer)
{
    const qsizetype frames = qsizetype(samples.size()) / channels;
    for (qsizetype start = 0; start < frames; start += bufferFrames) {
        const qsizetype count = std::min(bufferFrames, frames - start);
        perBuffer(AudioFrames { std::span(samples).subspan(size_t(start * channels), size_t(count * channels)), channels,
            sampleRate });
    }
}

// The arguments: the input's sample rate and channel count.
void ConvertOneSecond(benchmark::State& state)
{
    const int sampleRate = int(state.range(0));
    const int channels = int(state.range(1));
    const std::vector<float> samples = oneSecond(sampleRate, channels);
    PCM16Converter converter;
    for (auto _ : state) {
        eachBuffer(samples, sampleRate, channels, [&converter](const AudioFrames& frames) {
            benchmark::DoNotOptimize(converter.convert(frames));
        });
    }
    state.SetLabel("CPU time per second of audio");
}
BENCHMARK(ConvertOneSecond)
    ->Args({ 48000, 2 })
    ->Args({ 44100, 2 })
    ->Args({ 48000, 1 })
    ->Args({ 22050, 1 })
    ->Unit(benchmark::kMicrosecond);

void MeterOneSecond(benchmark::State& state)
{
    const int sampleRate = int(state.range(0));
    const int channels = int(state.range(1));
    const std::vector<float> samples = oneSecond(sampleRate, channels);
    for (auto _ : state) {
        eachBuffer(samples, sampleRate, channels, [](const AudioFrames& frames) {
            benchmark::DoNotOptimize(AudioLevel::rootMeanSquareLevel(frames));
            benchmark::DoNotOptimize(AudioLevel::isDigitalSilence(frames));
        });
    }
    state.SetLabel("CPU time per second of audio");
}
BENCHMARK(MeterOneSecond)->Args({ 48000, 2 })->Args({ 44100, 1 })->Unit(benchmark::kMicrosecond);

} // namespace
