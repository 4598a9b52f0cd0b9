// A small Qt widgets window for the driver's desktop tests. It reports on
// standard output, one line each, what happens to it: "ready", "pressed",
// "text:<the name field's text>", "scrolled:<the list's scroll position>".

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// Flushes so that a process reading through a pipe gets the line at once instead of when the
// buffer fills.
void report(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Widgets Fixture"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Fixture Window"));
    // The window owns the layout, and addWidget() makes the window the parent of what is added, so
    // the widgets made with new below are deleted with it.
    auto* layout = new QVBoxLayout(&window);

    auto* button = new QPushButton(QStringLiteral("Press me"));
    QObject::connect(button, &QPushButton::clicked, [] { report(QStringLiteral("pressed")); });
    layout->addWidget(button);

    auto* name = new QLineEdit;
    // A line edit has no caption of its own, so this is the name under which accessibility clients
    // can find it.
    name->setAccessibleName(QStringLiteral("Name"));
    QObject::connect(name, &QLineEdit::textChanged, [](const QString& text) { report(QStringLiteral("text:") + text); });
    layout->addWidget(name);

    auto* remember = new QCheckBox(QStringLiteral("Remember me"));
    // Nothing is connected to the box, so ticking it prints no line.
    remember->setChecked(true);
    layout->addWidget(remember);

    auto* password = new QLineEdit(QStringLiteral("hunter2"));
    password->setAccessibleName(QStringLiteral("Password"));
    // The text is masked on screen, and with no signal connected, edits here are not reported.
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);

    auto* list = new QListWidget;
    // Far more rows than the window can show, so the list has somewhere to scroll.
    for (int i = 1; i <= 200; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged,
        [](int value) { report(QStringLiteral("scrolled:%1").arg(value)); });
    layout->addWidget(list);

    // Sets the place and size of the content area, without the frame a window manager may add.
    window.setGeometry(100, 100, 400, 500);
    window.show();
    QTimer::singleShot(0, [] { report(QStringLiteral("ready")); });
    return application.exec();
}
