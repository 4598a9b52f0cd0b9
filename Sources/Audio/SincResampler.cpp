#include "Audio/SincResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace velkin {

namespace {

// The pass band ends at this share of the lower Nyquist frequency, leaving
// the rest for the filter's transition.
constexpr double passBand = 0.9;
// Zero crossings of the sinc on either side of the centre.
constexpr double zeroCrossings = 8;

double windowedSinc(double offset, double cutoff, double halfWidth)
{
    const double x = 2 * cutoff * offset;
    const double sinc = x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double phase = std::numbers::pi * offset / halfWidth;
    const double blackman = 0.42 + 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase);
    return sinc * blackman;
}

} // namespace

SincResampler::SincResampler(int inputRate, int outputRate)
    : m_outputRate(outputRate)
    , m_step(inputRate / outputRate)
    , m_stepRemainder(inputRate % outputRate)
{
    // Cycles per input sample; below both Nyquist frequencies.
    const double cutoff = 0.5 * passBand * std::min(1.0, double(outputRate) / inputRate);
    m_halfWidth = int(std::ceil(zeroCrossings / (2 * cutoff)));
    m_phaseCount = std::min(outputRate / std::gcd(inputRate, outputRate), maximumPhases);

    const int taps = 2 * m_halfWidth;
    m_kernel.resize(size_t(m_phaseCount) * taps);
    for (int phase = 0; phase < m_phaseCount; ++phase) {
        const double fraction = double(phase) / m_phaseCount;
        float* row = &m_kernel[size_t(phase) * taps];
        double sum = 0;
        for (int tap = 0; tap < taps; ++tap) {
            const double offset = tap - m_halfWidth + 1 - fraction;
            row[tap] = float(windowedSinc(offset, cutoff, m_halfWidth));
            sum += row[tap];
        }
        // Unity gain for a constant signal at every phase.
        for (int tap = 0; tap < taps; ++tap)
            row[tap] = float(row[tap] / sum);
    }

    m_pending.assign(size_t(m_halfWidth - 1), 0.0f);
    m_index = m_halfWidth - 1;
}

void SincResampler::process(std::span<const float> input, std::vector<float>& output)
{
    m_pending.insert(m_pending.end(), input.begin(), input.end());
    const int taps = 2 * m_halfWidth;
    const qint64 available = qint64(m_pending.size());
    while (m_index + m_halfWidth < available) {
        const qint64 phase = m_fraction * m_phaseCount / m_outputRate;
        const float* kernel = &m_kernel[size_t(phase) * taps];
        const float* samples = &m_pending[size_t(m_index - m_halfWidth + 1)];
        float sum = 0;
        for (int tap = 0; tap < taps; ++tap)
            sum += kernel[tap] * samples[tap];
        output.push_back(sum);

        m_index += m_step;
        m_fraction += m_stepRemainder;
        if (m_fraction >= m_outputRate) {
            m_fraction -= m_outputRate;
            ++m_index;
        }
    }
    // Keep only what the next outputs still reach back to.
    const qint64 consumed = std::min(m_index - m_halfWidth + 1, available);
    if (consumed > 0) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + consumed);
        m_index -= consumed;
    }
}

} // namespace velkin
