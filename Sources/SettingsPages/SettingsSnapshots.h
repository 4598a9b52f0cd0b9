#pragma once

#include <QStringList>

#include <memory>

class QQmlEngine;

namespace velkin {

class SettingsModel;

// Pictures of the settings window drawn from invented sample settings: one
// per page, then one per telling state. The samples never read or write the
// user's settings: each lives on preferences in a temporary folder that is
// removed with it.
namespace SettingsSnapshots {

// A sample model with everything it reads, signed in as the sample user and
// drawing still pictures; the model goes with the sample.
class Sample {
public:
    Sample();
    ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    SettingsModel& model();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

std::unique_ptr<Sample> sampleModel();

// Writes the pictures into the folder, made with its parents, and gives the
// files in the order written. Throws SnapshotError at the first failure.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace SettingsSnapshots

} // namespace velkin
