// A small application whose fields the focused-field tests read and paste
// into: one window with a plain line edit ("plain") and a password line
// edit ("secret"). It is driven through standard input, one command per
// line, and answers each with one line on standard output:
//
//   focus plain|secret        give that field the keyboard focus -> "ok"
//   text <base64>             set the plain field's text -> "ok"
//   fill <count>              set the plain field's text to <count> x's -> "ok"
//   select <start> <length>   select in the plain field (UTF-16 units) -> "ok"
//   caret <position>          put the plain field's caret there -> "ok"
//   copy <base64>             put text on the clipboard -> "ok"
//   read                      -> "text <base64>" of the plain field
//   clipboard                 -> "clipboard <base64 text> <formats, comma-separated>"
//   block <milliseconds>      answer "ok", then freeze the main thread
//   readonly                  make the plain field refuse edits -> "ok"
//
// Text travels in Base64 so that any Unicode, line breaks included, fits on
// one line. "ready" is printed once the window is shown and focused.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

void answer(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString decoded(const QByteArray& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64));
}

QByteArray encoded(const QString& text)
{
    return text.toUtf8().toBase64();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Focused field fixture"));
    auto* plain = new QLineEdit(&window);
    plain->setObjectName(QStringLiteral("plain"));
    plain->setMaxLength(1 << 20);
    auto* secret = new QLineEdit(&window);
    secret->setObjectName(QStringLiteral("secret"));
    secret->setEchoMode(QLineEdit::Password);
    secret->setText(QStringLiteral("hunter2"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(plain);
    layout->addWidget(secret);
    window.resize(400, 120);
    window.move(40, 40);
    window.show();

    auto focus = [&](QLineEdit* field) {
        window.activateWindow();
        window.raise();
        field->setFocus(Qt::OtherFocusReason);
    };

    auto handle = [&](const QByteArray& line) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        const QByteArray& command = words.value(0);
        const QByteArray argument = words.value(1);
        if (command == "focus") {
            focus(argument == "secret" ? secret : plain);
            answer("ok");
        } else if (command == "text") {
            plain->setText(decoded(argument));
            answer("ok");
        } else if (command == "readonly") {
            plain->setReadOnly(true);
            answer("ok");
        } else if (command == "fill") {
            plain->setText(QString(argument.toInt(), u'x'));
            answer("ok");
        } else if (command == "select") {
            plain->setSelection(argument.toInt(), words.value(2).toInt());
            answer("ok");
        } else if (command == "caret") {
            plain->deselect();
            plain->setCursorPosition(argument.toInt());
            answer("ok");
        } else if (command == "copy") {
            QApplication::clipboard()->setText(decoded(argument));
            answer("ok");
        } else if (command == "read") {
            answer("text " + encoded(plain->text()));
        } else if (command == "clipboard") {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            const QString formats = data ? data->formats().join(QLatin1Char(',')) : QString();
            answer("clipboard " + encoded(data ? data->text() : QString()) + ' ' + formats.toUtf8());
        } else if (command == "block") {
            answer("ok");
            QThread::msleep(argument.toULong());
        } else {
            answer("unknown command");
        }
    };

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            application.quit();
            return;
        }
        pending.append(buffer, count);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            handle(line);
        }
    });

    // Ready once the window holds the focus, so that the first command of a
    // test finds a focused field.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        focus(plain);
        if (plain->hasFocus()) {
            poll.stop();
            answer("ready");
        }
    });
    poll.start(50);

    return application.exec();
}
