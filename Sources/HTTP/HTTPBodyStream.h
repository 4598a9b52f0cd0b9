#pragma once

#include "Core/Support/OneShot.h"

#include <QByteArray>

#include <QCoro/QCoroTask>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace velkin {

// The body of an HTTP response as it arrives: byte pieces that end normally
// or with a failure. The loader feeds it through its Sink; the consumer takes
// pieces with next(). Pieces not yet taken are kept. Dropping the stream
// before its end runs the loader's drop action, which stops the transfer.
class HTTPBodyStream {
    struct State;

public:
    // The loader's end of the stream.
    class Sink {
    public:
        void push(QByteArray piece) const;
        void end() const;
        void fail(std::exception_ptr error) const;

    private:
        friend class HTTPBodyStream;
        explicit Sink(std::shared_ptr<State> state) : m_state(std::move(state)) { }
        std::shared_ptr<State> m_state;
    };

    // A new stream and the sink that feeds it. `onDrop` runs once when the
    // consumer drops the stream before it has ended.
    static std::pair<HTTPBodyStream, Sink> make(std::function<void()> onDrop = {});

    HTTPBodyStream(HTTPBodyStream&& other) noexcept = default;
    HTTPBodyStream& operator=(HTTPBodyStream&& other) noexcept;
    ~HTTPBodyStream();

    // The next piece; nothing once the body has ended; rethrows the failure
    // that ended it.
    QCoro::Task<std::optional<QByteArray>> next();

private:
    struct State {
        std::deque<QByteArray> pieces;
        bool ended = false;
        bool dropped = false;
        std::exception_ptr error;
        std::optional<OneShot<bool>> arrival;
        std::function<void()> onDrop;

        void wake();
    };

    explicit HTTPBodyStream(std::shared_ptr<State> state) : m_state(std::move(state)) { }
    void drop();

    std::shared_ptr<State> m_state;
};

} // namespace velkin
