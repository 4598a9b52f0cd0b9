#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

namespace velkin {

// Converts a stream of mono samples from one rate to another through a
// Blackman-windowed sinc low-pass filter. It keeps the tail of each buffer,
// so consecutive buffers come out as one continuous signal; the output lags
// the input by the filter's half width (a millisecond at most).
//
// Output sample n lies at input position n × input rate ÷ output rate, kept
// as a whole index and an exact fraction so the position never drifts. The
// filter's taps are tabulated per fractional position (exact for the usual
// rates, quantised to `maximumPhases` steps for odd ones).
class SincResampler {
public:
    static constexpr int maximumPhases = 1024;

    // Both rates above 0.
    SincResampler(int inputRate, int outputRate);

    // Appends the output that `input` completes to `output`.
    void process(std::span<const float> input, std::vector<float>& output);

private:
    int m_outputRate;
    // The input advance per output sample: m_step + m_stepRemainder ÷ output rate.
    qint64 m_step;
    qint64 m_stepRemainder;
    // Taps on either side of the output's position.
    int m_halfWidth;
    int m_phaseCount;
    // m_phaseCount rows of 2 × m_halfWidth taps.
    std::vector<float> m_kernel;
    // Input not yet consumed, after m_halfWidth - 1 samples of left context.
    std::vector<float> m_pending;
    // Where the next output lies in m_pending: an index and a fraction
    // (numerator over the output rate).
    qint64 m_index;
    qint64 m_fraction = 0;
};

} // namespace velkin
