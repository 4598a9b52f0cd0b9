#pragma once

#include <QLocalServer>
#include <QObject>

namespace velkin {

// What the program's windows draw as text, for a test that compares it with
// what a screen reader finds: loaded into the program under test as a Qt
// plugin, it answers each connection to its local socket (in the abstract
// namespace, named by `socketName` and the process id) with every text its
// shown windows draw, one "window title, x, y, width, height, text" line each,
// tab-separated, in screen points.
class DrawnTextProbe : public QObject {
    Q_OBJECT

public:
    explicit DrawnTextProbe(QObject* parent = nullptr);

    static QString socketName(qint64 pid) { return QStringLiteral("velkin-drawn-texts-%1").arg(pid); }

private:
    void answer();

    QLocalServer m_server;
};

} // namespace velkin
