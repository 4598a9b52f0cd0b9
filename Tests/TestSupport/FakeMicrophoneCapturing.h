#pragma once

#include "Core/Contracts/MicrophoneCapturing.h"

#include <exception>

namespace velkin {

// Holds the callbacks while started; `deliver` plays a chunk and a level
// through them as the audio thread would.
class FakeMicrophoneCapturing final : public MicrophoneCapturing {
public:
    std::exception_ptr failure;
    int starts = 0;
    int stops = 0;

    void start(std::function<void(QByteArray)> onPCM16Chunk, std::function<void(double)> onLevel) override
    {
        ++starts;
        if (failure)
            std::rethrow_exception(failure);
        m_onChunk = std::move(onPCM16Chunk);
        m_onLevel = std::move(onLevel);
    }

    void stop() override
    {
        ++stops;
        m_onChunk = nullptr;
        m_onLevel = nullptr;
    }

    bool isCapturing() const { return bool(m_onChunk); }

    // Does nothing while stopped.
    void deliver(const QByteArray& chunk, double level)
    {
        if (m_onChunk)
            m_onChunk(chunk);
        if (m_onLevel)
            m_onLevel(level);
    }

private:
    std::function<void(QByteArray)> m_onChunk;
    std::function<void(double)> m_onLevel;
};

} // namespace velkin
