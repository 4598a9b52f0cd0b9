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
QList<T> decodeArray(QByteArrayView bytes)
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

// What reading one of the archive's files found: its records, decoded while
// its bytes were lent, or why there are none.
template<typename T>
struct Decoded {
    enum class Outcome { Records, Missing, Unreadable, Undecodable };
    Outcome outcome = Outcome::Records;
    QList<T> records;
    QString error;
};

template<typename T>
Decoded<T> decodeFile(ChatArchiveFiles& files, const QString& path)
{
    using Outcome = typename Decoded<T>::Outcome;
    Decoded<T> decoded;
    files.read(path, [&decoded](const DataFile::View& contents) {
        if (std::holds_alternative<DataFile::Missing>(contents)) {
            decoded.outcome = Outcome::Missing;
        } else if (const auto* bytes = std::get_if<QByteArrayView>(&contents)) {
            try {
                decoded.records = decodeArray<T>(*bytes);
            } catch (const JSONError& error) {
                decoded.outcome = Outcome::Undecodable;
                decoded.error = error.message();
            }
        } else {
            decoded.outcome = Outcome::Unreadable;
        }
    });
    return decoded;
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
    using Outcome = Decoded<Chat>::Outcome;
    const QString file = path(fileName);
    Decoded<Chat> decoded = decodeFile<Chat>(m_files, file);
    switch (decoded.outcome) {
    case Outcome::Records:
        return std::move(decoded.records);
    case Outcome::Missing:
        return migrateLegacyConversation();
    case Outcome::Undecodable:
        qCWarning(Log::general) << "The chats file does not decode and is set aside:" << decoded.error;
        break;
    case Outcome::Unreadable:
        qCWarning(Log::general) << "The chats file cannot be read and is set aside.";
        break;
    }
    if (!m_files.setAside(file)) {
        qCWarning(Log::general) << "The damaged chats file could not be set aside; chats will not be saved over it.";
        m_keepsDamagedFile = true;
        return {};
    }
    // An unreadable file may never have been written by this version: the
    // older conversation may still wait for its import.
    return decoded.outcome == Outcome::Unreadable ? migrateLegacyConversation() : QList<Chat>();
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
    using Outcome = Decoded<ConversationMessage>::Outcome;
    const QString file = path(legacyFileName);
    Decoded<ConversationMessage> decoded = decodeFile<ConversationMessage>(m_files, file);
    if (decoded.outcome == Outcome::Undecodable)
        m_files.setAside(file);
    if (decoded.outcome != Outcome::Records)
        return {};
    QList<ConversationMessage> messages = std::move(decoded.records);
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
