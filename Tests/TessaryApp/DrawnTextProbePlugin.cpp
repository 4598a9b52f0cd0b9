#include "DrawnTextProbe.h"

#include <QGenericPlugin>

namespace velkin {

// Loads the probe into a program that names it in QT_QPA_GENERIC_PLUGINS
// and finds it on QT_PLUGIN_PATH, as its application object starts.
class DrawnTextProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "DrawnTextProbePlugin.json")

public:
    QObject* create(const QString&, const QString&) override { return new DrawnTextProbe; }
};

} // namespace velkin

#include "DrawnTextProbePlugin.moc"
