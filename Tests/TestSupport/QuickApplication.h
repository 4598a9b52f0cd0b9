#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>

#include <stdexcept>

namespace velkin {

// Creates the QGuiApplication that views need, once per test program, with
// Qt Quick's software renderer, so that views draw offscreen without a GPU
// (the tests run with QT_QPA_PLATFORM=offscreen). Header-only, so that only
// the test programs of view modules link QtGui and QtQuick.
inline void ensureQuickApplication()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (QCoreApplication::instance())
        throw std::logic_error("A QCoreApplication already exists; views need a QGuiApplication.");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    static int argc = 1;
    static char name[] = "velkin-view-tests";
    static char* argv[] = { name, nullptr };
    // Kept for the whole program: Qt's own globals outlive static destructors.
    new QGuiApplication(argc, argv);
}

} // namespace velkin
