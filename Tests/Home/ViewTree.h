#pragma once

#include <QQuickItem>
#include <QString>

namespace velkin {

// The first item drawn from the module's view file `name` (its type is
// "<name>_QMLTYPE_<n>"), found depth first in the tree under `root`.
inline QQuickItem* findView(QQuickItem& root, QStringView name)
{
    if (QString::fromLatin1(root.metaObject()->className()).startsWith(name.toString() + QStringLiteral("_QMLTYPE")))
        return &root;
    for (QQuickItem* child : root.childItems()) {
        if (QQuickItem* found = findView(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace velkin
