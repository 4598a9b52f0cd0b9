#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

#include <stdexcept>

namespace velkin {

// Creates the QGuiApplication that views need, once per test program, with
// Qt Quick's software renderer, so that views draw offscreen without a GPU
// (the tests run with QT_QPA_PLATFORM=offscreen). Header-only, so that only
// the test programs of view modules link QtGui and QtQuick. A program that
// links QtWidgets gets a QApplication, as Velkin has: QtTest's key and mouse
// events then take the application for one (`qApp`).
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
#ifdef QT_WIDGETS_LIB
    new QApplication(argc, argv);
#else
    new QGuiApplication(argc, argv);
#endif
}

} // namespace velkin
