#pragma once

#include "Agents/RoutineStore.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Stores/ChatStore.h"

#include <QString>

#include <functional>
#include <optional>

namespace velkin {

// Removes the local traces of the agents when the user deletes the account:
// every agent folder it can prove is one goes to the Trash (never deleted
// outright), the routines, suggestions and chats are cleared, and the agent
// program's home folder is removed. A folder counts as an agent's when it
// lies inside the agents' base folder, or inside the user's home folder with
// a ".velkin" (or ".tessary") folder in it. No failure stops the erasure;
// each is logged.
class LocalAccountEraser {
public:
    struct Dependencies {
        QString folderBase;
        QString codexHome;
        QString home;
        // Both return whether it worked.
        std::function<bool(const QString&)> trash = moveToTrash;
        std::function<bool(const QString&)> remove = removeRecursively;
    };

    explicit LocalAccountEraser(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

    void erase(ChatStore& chats, RoutineStore& routines, SuggestionStore& suggestions) const;

    // The resolved folder to move to the Trash, or nothing when it must stay.
    std::optional<QString> trashable(const QString& folder) const;

    static bool moveToTrash(const QString& path);
    static bool removeRecursively(const QString& path);

private:
    Dependencies m_dependencies;
};

} // namespace velkin
