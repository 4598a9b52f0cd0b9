// The Microphone page: the input devices, the choice among them and the
// microphone test with its level bars.
#include "SettingsPages/SettingsModel.h"

#include "Core/Settings/AppSettings.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"

#include <QPointer>

#include <cmath>

namespace velkin {

namespace {

constexpr int meterBars = 16;

} // namespace

QAbstractItemModel* SettingsModel::inputDevices() const
{
    return &m_rows->devices;
}

// The stored choice counts only while its device is in the current list. The stored uid itself is
// left alone, so a microphone that is unplugged and plugged in again becomes the selected one once
// more.
std::optional<QString> SettingsModel::selectedDeviceUID() const
{
    if (!m_microphoneDeviceUID)
        return std::nullopt;
    for (const InputDevice& device : m_inputDevices) {
        if (device.uid == *m_microphoneDeviceUID)
            return m_microphoneDeviceUID;
    }
    return std::nullopt;
}

void SettingsModel::refreshDeviceRows()
{
    const std::optional<QString> selected = selectedDeviceUID();
    QList<DeviceRow> rows;
    // With nothing selected the optional equals no uid, so no row is marked.
    for (const InputDevice& device : m_inputDevices)
        rows.append({ device, device.uid == selected });
    m_rows->devices.setRows(rows);
}

void SettingsModel::refreshDevices()
{
    // Resolved before the list is replaced, because the same stored uid can give another answer
    // against the new devices.
    const std::optional<QString> before = selectedDeviceUID();
    m_inputDevices = m_effects.inputDevices();
    refreshDeviceRows();
    if (selectedDeviceUID() != before)
        Q_EMIT microphoneChanged();
}

void SettingsModel::selectDevice(const QString& uid)
{
    const std::optional<QString> choice = uid.isEmpty() ? std::nullopt : std::optional(uid);
    const std::optional<QString> before = selectedDeviceUID();
    m_microphoneDeviceUID = choice;
    m_dependencies.settings.setMicrophoneDeviceUID(choice);
    refreshDeviceRows();
    if (selectedDeviceUID() != before)
        Q_EMIT microphoneChanged();
    // A running test listens to the earlier device, so it is stopped and started again with the
    // new choice.
    if (m_micTest == MicTest::Running) {
        stopMicTest();
        detach(startMicTest(), this);
    }
}

void SettingsModel::toggleMicTest()
{
    if (m_micTest == MicTest::Running)
        stopMicTest();
    else
        detach(startMicTest(), this);
}

void SettingsModel::setMicTest(MicTest test)
{
    if (test == m_micTest)
        return;
    m_micTest = test;
    Q_EMIT micTestChanged();
}

QCoro::Task<void> SettingsModel::startMicTest()
{
    // stopMicTest raises this number, so a stop that comes while the permission is awaited makes
    // this start give up.
    const int request = m_micTestRequest;
    QPointer guard { this };
    const bool granted = co_await m_effects.requestMicrophone();
    if (!guard || request != m_micTestRequest)
        co_return;
    if (!granted) {
        setMicTest(MicTest::Denied);
        co_return;
    }
    m_level = LevelEnvelope::resting();
    // Running must be set before the effect starts, since the callback drops levels in any other
    // state.
    setMicTest(MicTest::Running);
    const bool started = m_effects.startMicTest(selectedDeviceUID(), [guard](double rms) {
        if (guard && guard->m_micTest == MicTest::Running)
            guard->m_level.feed(rms, guard->m_dependencies.clock.now());
    });
    if (!started)
        setMicTest(MicTest::Idle);
}

void SettingsModel::stopMicTest()
{
    // Raised even when no test runs, to cancel a start still waiting for permission.
    ++m_micTestRequest;
    if (m_micTest != MicTest::Running)
        return;
    setMicTest(MicTest::Idle);
    m_level = LevelEnvelope::resting();
    m_effects.stopMicTest();
}

int SettingsModel::litBars(const QDateTime& at) const
{
    // A level of 0.5 lights 8 of the 16 bars; 0.03 gives 0.48 and rounds to none.
    return int(std::lround(m_level.value(at) * meterBars));
}

void SettingsModel::openMicrophonePane()
{
    m_effects.openMicrophonePane();
}

} // namespace velkin
