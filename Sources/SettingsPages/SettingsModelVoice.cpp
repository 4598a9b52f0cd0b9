// The Voice page: the speech speed, the voice and its sample.
#include "SettingsPages/SettingsModel.h"

#include "Core/Settings/AppSettings.h"

#include <QPointer>

namespace velkin {

QAbstractItemModel* SettingsModel::speeds() const
{
    return &m_rows->speeds;
}

QAbstractItemModel* SettingsModel::voices() const
{
    return &m_rows->voices;
}

void SettingsModel::refreshSpeedRows()
{
    QList<SpeedRow> rows;
    // The comparison is exact, so a row is marked only if the rate equals a catalogue speed;
    // selectSpeed snaps its input before keeping it.
    for (const double speed : VoiceCatalog::speeds())
        rows.append({ speed, speed == m_speechRate });
    m_rows->speeds.setRows(rows);
}

void SettingsModel::refreshVoiceRows()
{
    QList<VoiceRow> rows;
    for (const Voice& voice : VoiceCatalog::voices())
        rows.append({ voice, voice.id == m_voiceID, voice.id == m_samplingVoiceID });
    m_rows->voices.setRows(rows);
}

void SettingsModel::selectSpeed(double speed)
{
    const double snapped = VoiceCatalog::snappedSpeed(speed);
    if (snapped != m_speechRate) {
        m_speechRate = snapped;
        refreshSpeedRows();
        Q_EMIT speechRateChanged();
    }
    // Saved even when the rate did not change.
    m_dependencies.settings.setSpeechRate(m_speechRate);
}

void SettingsModel::tapVoice(const QString& id)
{
    const Voice& voice = VoiceCatalog::voice(id);
    // Kept from before the changes below, to tell a tap on the playing voice from others and to
    // see at the end whether anything changed.
    const std::optional<QString> previous = m_samplingVoiceID;
    const QString previousVoice = m_voiceID;
    m_voiceID = voice.id;
    m_dependencies.settings.setVoice(voice.id);
    if (m_samplingVoiceID) {
        // Cleared before the stop, so an end reported by the stopped sample matches nothing.
        m_samplingVoiceID.reset();
        m_effects.stopVoiceSample();
    }
    // A tap on the voice that is playing only stops it.
    if (previous != voice.id && m_effects.canPlaySample()) {
        m_samplingVoiceID = voice.id;
        // The end of a sample counts only while its voice is still the one playing. If voice B was
        // tapped during A, a late end of A finds B here and leaves it alone.
        m_effects.playVoiceSample(voice.id, m_speechRate, [guard = QPointer(this), played = voice.id] {
            if (!guard || guard->m_samplingVoiceID != played)
                return;
            guard->m_samplingVoiceID.reset();
            guard->refreshVoiceRows();
            Q_EMIT guard->voiceChanged();
        });
    }
    if (m_voiceID != previousVoice || m_samplingVoiceID != previous) {
        refreshVoiceRows();
        Q_EMIT voiceChanged();
    }
}

} // namespace velkin
