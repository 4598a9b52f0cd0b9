#pragma once

#include "Core/Stores/ChatArchiveFiles.h"
#include "Core/Stores/ChatArchiving.h"

#include <QString>
#include <QStringView>

namespace velkin {

// The chats in "chats.json" of the data folder: a compact JSON array of chat
// objects, written atomically. Also imports, once, the single conversation
// ("conversation.json") that an earlier version kept. Never reports an error
// and never destroys bytes it could not read: a damaged file is set aside
// before anything is written over its name.
class FileChatArchive final : public ChatArchiving {
public:
    static constexpr QStringView fileName = u"chats.json";
    static constexpr QStringView legacyFileName = u"conversation.json";
    static constexpr QStringView migratedSuffix = u".migrated";

    // The application's data folder: the platform's per-user data location
    // followed by "Velkin", whatever the running program is called. Not
    // created here; writers create it, private to the user.
    static QString defaultDirectory();

    // Touches no file.
    explicit FileChatArchive(QString directory, ChatArchiveFiles& files = ChatArchiveFiles::disk());

    const QString& directory() const { return m_directory; }

    // A missing "chats.json" runs the legacy import. One that exists but
    // cannot be read, or does not decode, is set aside as "chats.json.corrupt"
    // (an earlier backup is kept under a numbered name); an unreadable one
    // then runs the legacy import, an undecodable one loads as no chats. When
    // the file cannot be set aside, nothing is saved over it for the life of
    // this archive.
    QList<Chat> load() override;

    // A failure leaves the previous file as it was; either way the outcome
    // goes to `setOnSaved`'s callback.
    void save(const QList<Chat>& chats) override;
    void setOnSaved(Saved saved) override { m_saved = std::move(saved); }

private:
    QString path(QStringView name) const;
    QList<Chat> migrateLegacyConversation();

    QString m_directory;
    ChatArchiveFiles& m_files;
    // Set when a damaged "chats.json" could not be moved out of the way.
    bool m_keepsDamagedFile = false;
    Saved m_saved;
};

} // namespace velkin
