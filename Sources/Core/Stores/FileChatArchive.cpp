#include "Core/Stores/FileChatArchive.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QStandardPaths>

namespace velkin {

namespace {

// Each record is decoded as soon as it is read, so the file never exists as
// one JSON value beside the records made of it. A record holding a date that
// could not be written back is left out alone; any other fault sets the file
// aside.
template<typename T>
QList<T> decodeArray(const QByteArray& bytes)
{
    QList<T> result;
    JSONText::readArray(bytes, [&result](const JSONValue& item) {
        try {
            result.append(T::fromJson(item));
        } catch (const JSONDateRangeError& error) {
            qCWarning(Log::general).noquote() << QStringLiteral("One chat is left out: %1").arg(error.message());
        }
    });
    return result;
}

// The same bytes as writing the whole array at once, one chat's value at a
// time, so that the file never exists whole in memory beside the chats.
bool appendChats(const QList<Chat>& chats, const DataFile::Append& append)
{
    if (!append("["))
        return false;
    for (qsizetype index = 0; index < chats.size(); ++index) {
        if (index > 0 && !append(","))
            return false;
        if (!append(JSONText::write(chats.at(index).toJson())))
            return false;
    }
    return append("]");
}

} // namespace

QString FileChatArchive::defaultDirectory()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(QStringLiteral("Velkin"));
}

FileChatArchive::FileChatArchive(QString directory, ChatArchiveFiles& files)
    : m_directory(std::move(directory))
    , m_files(files)
{
}

QString FileChatArchive::path(QStringView name) const
{
    return QDir(m_directory).filePath(name.toString());
}

QList<Chat> FileChatArchive::load()
{
    const QString file = path(fileName);
    const DataFile::Contents contents = m_files.read(file);
    if (std::holds_alternative<DataFile::Missing>(contents))
        return migrateLegacyConversation();
    if (const auto* bytes = std::get_if<QByteArray>(&contents)) {
        try {
            return decodeArray<Chat>(*bytes);
        } catch (const JSONError& error) {
            qCWarning(Log::general) << "The chats file does not decode and is set aside:" << error.message();
        }
    } else {
        qCWarning(Log::general) << "The chats file cannot be read and is set aside.";
    }
    if (!m_files.setAside(file)) {
        qCWarning(Log::general) << "The damaged chats file could not be set aside; chats will not be saved over it.";
        m_keepsDamagedFile = true;
        return {};
    }
    // An unreadable file may never have been written by this version: the
    // older conversation may still wait for its import.
    return std::holds_alternative<DataFile::Unreadable>(contents) ? migrateLegacyConversation() : QList<Chat>();
}

void FileChatArchive::save(const QList<Chat>& chats)
{
    if (m_keepsDamagedFile)
        return;
    DataFile::WriteResult written;
    try {
        written = m_files.write(path(fileName),
            [&chats](const DataFile::Append& append) { return appendChats(chats, append); });
    } catch (const JSONError& error) {
        qCWarning(Log::general).noquote()
            << QStringLiteral("The chats could not be encoded, so they were not saved: %1").arg(error.message());
        return;
    }
    if (m_saved)
        m_saved(written);
}

QList<Chat> FileChatArchive::migrateLegacyConversation()
{
    const QString file = path(legacyFileName);
    const DataFile::Contents contents = m_files.read(file);
    const auto* bytes = std::get_if<QByteArray>(&contents);
    if (!bytes)
        return {};
    QList<ConversationMessage> messages;
    try {
        messages = decodeArray<ConversationMessage>(*bytes);
    } catch (const JSONError&) {
        m_files.setAside(file);
        return {};
    }
    m_files.replace(file, file + migratedSuffix.toString());
    if (messages.isEmpty())
        return {};
    const QList<Chat> chats { Chat {
        .id = QUuid::createUuid(),
        .createdAt = messages.first().timestamp,
        .messages = std::move(messages),
    } };
    save(chats);
    return chats;
}

} // namespace velkin
