#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// A line shown at the video's top-left corner: it fades in, holds and fades
// out by itself from `shownAt`.
struct IntroCornerCaption {
    QString text;
    QDateTime shownAt;
    bool reduceMotion = false;

    bool operator==(const IntroCornerCaption&) const = default;
};

// What the intro video's bubble draws: the playback position, the length
// once known, and the corner caption. A write of the stored value notifies
// nobody.
class IntroVideoModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tour's video window owns the intro video's model.")

public:
    explicit IntroVideoModel(QObject* parent = nullptr);

    double time() const { return m_time; }
    // Seconds of playback.
    void setTime(double time);
    const std::optional<double>& duration() const { return m_duration; }
    // Anything but a positive finite length reads as unknown.
    void setDuration(std::optional<double> duration);
    const std::optional<IntroCornerCaption>& caption() const { return m_caption; }
    void setCaption(const std::optional<IntroCornerCaption>& caption);

Q_SIGNALS:
    void changed();

private:
    double m_time = 0;
    std::optional<double> m_duration;
    std::optional<IntroCornerCaption> m_caption;
};

} // namespace velkin
