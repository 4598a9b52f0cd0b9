#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace velkin {

// A throw-away agent folder (it holds a ".velkin" directory), and a folder
// beside it that is outside, for the files an agent must not reach. Paths
// are with links resolved, as the server compares them.
class AgentFolder {
public:
    AgentFolder();

    QString root() const { return m_root; }
    QString outside() const { return m_outside; }
    // `relative` inside the agent folder.
    QString path(const QString& relative) const { return m_root + u'/' + relative; }
    // `name` in the request directory.
    QString request(const QString& name) const;

    // Writes the file, making its folders.
    void write(const QString& path, const QByteArray& bytes) const;
    // A page with a heading; its path.
    QString page(const QString& relative, const QString& heading) const;
    // The request `id` for the page and PDF, as velkin-pdf writes it.
    void ask(const QString& id, const QString& input, const QString& output) const;
    // The file's bytes, or nothing when there is none.
    std::optional<QByteArray> read(const QString& path) const;
    bool exists(const QString& path) const;

private:
    QTemporaryDir m_folder;
    QString m_root;
    QString m_outside;
};

} // namespace velkin
