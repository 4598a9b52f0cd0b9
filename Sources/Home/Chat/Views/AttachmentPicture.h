#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class ComposerPresenter;

// One image of the draft, filling the item on rounded corners with a thin
// light outline; an image that does not decode is a faint light tile.
class AttachmentPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/Chat/ComposerPresenter.h")
    Q_PROPERTY(velkin::ComposerPresenter* presenter READ presenter WRITE setPresenter NOTIFY pictureChanged)
    Q_PROPERTY(QString attachmentID READ attachmentID WRITE setAttachmentID NOTIFY pictureChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY pictureChanged)

public:
    explicit AttachmentPicture(QQuickItem* parent = nullptr);

    ComposerPresenter* presenter() const;
    void setPresenter(ComposerPresenter* presenter);
    const QString& attachmentID() const { return m_attachmentID; }
    void setAttachmentID(const QString& attachmentID);
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void pictureChanged();

private:
    QPointer<ComposerPresenter> m_presenter;
    QString m_attachmentID;
    double m_radius = 0;
};

} // namespace velkin
