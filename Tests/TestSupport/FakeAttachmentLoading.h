#pragma once

#include "Core/Attachments/AttachmentError.h"
#include "Core/Attachments/AttachmentLoading.h"

#include <QFileInfo>
#include <QHash>

#include <optional>

namespace velkin {

// Loads every path as an image named after the file, except the paths given
// a failure; the clipboard holds `pasteboard`.
class FakeAttachmentLoading final : public AttachmentLoading {
public:
    QHash<QString, AttachmentError::Reason> failures;
    std::optional<ImageAttachment> pasteboard;
    QStringList loaded;

    ImageAttachment attachment(const QString& path) override
    {
        if (failures.contains(path))
            throw AttachmentError(failures.value(path));
        loaded.append(path);
        return image(QFileInfo(path).fileName());
    }

    std::optional<ImageAttachment> attachmentFromPasteboard() override { return pasteboard; }

    static ImageAttachment image(const QString& fileName)
    {
        return { .id = QUuid::createUuid(), .fileName = fileName, .jpegData = "jpeg", .pixelSize = { 4, 3 } };
    }
};

} // namespace velkin
