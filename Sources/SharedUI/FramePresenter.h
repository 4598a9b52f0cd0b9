#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace velkin {

// The input side shared by the presenters that draw one model at the
// frame's time: the time comes in as `now` (from the window's FrameClock),
// every change of the time or of the model recomputes the frame,
// `frameChanged` is told only when the frame really changed, and the end of
// the frame's animations (a FrameDemand's `until`) has a signal of its own,
// told only when it moves. Were it told with every frame, the view would
// read it again, its demand would ask for a frame at once, and that frame's
// time would change the frame again: a binding loop.
class FramePresenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY nowChanged)
    Q_PROPERTY(QDateTime animationEnd READ animationEnd NOTIFY animationEndChanged)

public:
    const QDateTime& now() const { return m_now; }
    void setNow(const QDateTime& now);
    const QDateTime& animationEnd() const { return m_animationEnd; }

Q_SIGNALS:
    void nowChanged();
    void frameChanged();
    void animationEndChanged();

protected:
    explicit FramePresenter(QObject* parent = nullptr);

    // Computes the frame of the model and the time, and publishes it.
    virtual void refresh() = 0;
    // Whether the frame may be another at `now` than the one published, the
    // model unchanged. A presenter whose frame stands still between moments
    // it knows says no in between, and the frames other views of its window
    // ask for recompute nothing here.
    virtual bool changesAt(const QDateTime& now) const;

    // Follows `model`'s `changed` signal in place of the model `followed`
    // held; false when it already held that model.
    template<typename Model>
    bool follow(QPointer<Model>& followed, Model* model)
    {
        if (model == followed)
            return false;
        if (followed)
            disconnect(followed, nullptr, this, nullptr);
        followed = model;
        if (followed)
            connect(followed, &Model::changed, this, &FramePresenter::refresh);
        return true;
    }

    // Takes `next` (a record with an `animationEnd`) as the frame when it
    // differs from `current`.
    template<typename State>
    void publish(State& current, State next)
    {
        if (next == current)
            return;
        current = std::move(next);
        Q_EMIT frameChanged();
        setAnimationEnd(current.animationEnd);
    }

private:
    void setAnimationEnd(const QDateTime& end);

    QDateTime m_now;
    QDateTime m_animationEnd;
};

} // namespace velkin
