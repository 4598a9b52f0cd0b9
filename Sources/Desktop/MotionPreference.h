#pragma once

#include <QDBusVariant>
#include <QObject>

namespace velkin {

// Whether the user asked the desktop for less motion: the desktop portal's
// animation setting, read once at start and followed as it changes, with
// `changed` on every change. Off when there is no portal or it does not know
// the setting. The composition root holds the one copy that the overlay, the
// notch and the first run read.
class MotionPreference final : public QObject {
    Q_OBJECT
public:
    explicit MotionPreference(QObject* parent = nullptr);

    bool reducesMotion() const { return m_reducesMotion; }

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void take(const QVariant& enableAnimations);

    bool m_reducesMotion = false;
};

} // namespace velkin
