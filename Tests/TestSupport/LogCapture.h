#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace velkin {

// Collects every log message written while it lives, so that a test can
// check what was logged and what never was.
class LogCapture {
public:
    LogCapture()
    {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        QStringList all;
        for (const auto& [category, message] : m_lines)
            all.append(message);
        return all;
    }

    // Only what was written to one category.
    QStringList lines(const QLoggingCategory& category) const
    {
        QStringList written;
        for (const auto& [name, message] : m_lines) {
            if (name == QString::fromUtf8(category.categoryName()))
                written.append(message);
        }
        return written;
    }

private:
    using Line = std::pair<QString, QString>;

    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (s_lines)
            s_lines->append({ QString::fromUtf8(context.category ? context.category : ""), message });
    }

    static inline QList<Line>* s_lines = nullptr;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace velkin
