#include "Core/Stores/FileChatArchive.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/Log.h"

#include <QDir>
#include <QIODevice>
#include <QStandardPaths>

namespace velkin {

namespace {

// The records of the array in the file, each decoded as soon as it is read,
// and the file read piece by piece as the reading goes, so that neither the
// file nor its JSON value ever exists whole in memory beside the records
// made of it. A record holding a date that could not be written back is left
// out alone; a file that does not decode throws JSONError. Nothing when a
// read of the file fails.
template<typename T>
std::optional<QList<T>> decodeArray(QIODevice& file)
{
    bool readFailed = false;
    const auto more = [&file, &readFailed](char* into, qsizetype most) -> qsizetype {
        const qint64 read = file.read(into, most);
        readFailed = read < 0;
        return std::max<qint64>(read, 0);
    };
    QList<T> result;
    try {
        JSONText::readArray(more, [&result](const JSONValue& item) {
            try {
                result.append(T::fromJson(item));
            } catch (const JSONDateRangeError& error) {
                qCWarning(Log::general).noquote() << QStringLiteral("One chat is left out: %1").arg(error.message());
            }
        });
    } catch (const JSONError&) {
        // The fault may be only where the reading stopped.
        if (!readFailed)
            throw;
    }
    if (readFailed)
        return std::nullopt;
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
    ChatArchiveFiles::Opened opened = m_files.open(file);
    if (std::holds_alternative<DataFile::Missing>(opened))
        return migrateLegacyConversation();
    bool doesNotDecode = false;
    if (auto* device = std::get_if<std::unique_ptr<QIODevice>>(&opened)) {
        try {
            if (std::optional<QList<Chat>> chats = decodeArray<Chat>(**device))
                return *std::move(chats);
        } catch (const JSONError& error) {
            doesNotDecode = true;
            qCWarning(Log::general) << "The chats file does not decode and is set aside:" << error.message();
        }
    }
    if (!doesNotDecode)
        qCWarning(Log::general) << "The chats file cannot be read and is set aside.";
    if (!m_files.setAside(file)) {
        qCWarning(Log::general) << "The damaged chats file could not be set aside; chats will not be saved over it.";
        m_keepsDamagedFile = true;
        return {};
    }
    // An unreadable file may never have been written by this version: the
    // older conversation may still wait for its import.
    return doesNotDecode ? QList<Chat>() : migrateLegacyConversation();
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
    ChatArchiveFiles::Opened opened = m_files.open(file);
    auto* device = std::get_if<std::unique_ptr<QIODevice>>(&opened);
    if (!device)
        return {};
    QList<ConversationMessage> messages;
    try {
        std::optional<QList<ConversationMessage>> read = decodeArray<ConversationMessage>(**device);
        if (!read)
            return {};
        messages = *std::move(read);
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
