#pragma once

#include "SharedUI/FramePresenter.h"
#include "SharedUI/RecordListModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class WozzleDockState;

// What the dock's column draws at `now`: its size (the column window's
// frame), the collapse pill over two faces or more, and one face per docked
// agent (`faces`: roles `chatID`, `centreX`, `centreY`, `hair`, `hairStyle`,
// `background`, `character`, `glow`, `isWorking`, `eyesClosed`, `mood`,
// `isArriving`) centred on its slot, in the column's own top-left points.
// Drawn still (`drawsStatically`), every face is idle with open eyes.
class DockColumnPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/WozzleDockState.h")

    Q_PROPERTY(velkin::WozzleDockState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool drawsStatically READ drawsStatically WRITE setDrawsStatically NOTIFY drawsStaticallyChanged)
    Q_PROPERTY(QSizeF size READ size NOTIFY frameChanged)
    Q_PROPERTY(bool showsPill READ showsPill NOTIFY frameChanged)
    Q_PROPERTY(QPointF pillCentre READ pillCentre NOTIFY frameChanged)
    Q_PROPERTY(bool isCollapsed READ isCollapsed NOTIFY frameChanged)
    // Whether any face blinks, so that the view asks for frames.
    Q_PROPERTY(bool blinks READ blinks NOTIFY frameChanged)
    Q_PROPERTY(QAbstractItemModel* faces READ faces CONSTANT)

public:
    struct Face {
        QUuid chatID;
        QPointF centre;
        int hair = 0;
        int hairStyle = 0;
        int background = 0;
        int character = 0;
        QColor glow;
        bool isWorking = false;
        bool eyesClosed = false;
        int mood = 0;
        bool isArriving = false;

        QString key() const;
        bool operator==(const Face&) const = default;
    };

    explicit DockColumnPresenter(QObject* parent = nullptr);
    ~DockColumnPresenter() override;

    WozzleDockState* state() const;
    void setState(WozzleDockState* state);
    bool drawsStatically() const { return m_drawsStatically; }
    void setDrawsStatically(bool still);

    QSizeF size() const { return m_picture.size; }
    bool showsPill() const { return m_picture.showsPill; }
    QPointF pillCentre() const { return m_picture.pillCentre; }
    bool isCollapsed() const { return m_picture.isCollapsed; }
    bool blinks() const { return m_picture.blinks; }
    QAbstractItemModel* faces() { return &m_faces; }

Q_SIGNALS:
    void stateChanged();
    void drawsStaticallyChanged();

private:
    struct Picture {
        QSizeF size;
        bool showsPill = false;
        QPointF pillCentre;
        bool isCollapsed = false;
        bool blinks = false;

        bool operator==(const Picture&) const = default;
    };

    void refresh() override;

    QPointer<WozzleDockState> m_state;
    bool m_drawsStatically = false;
    Picture m_picture;
    RecordListModel<Face> m_faces;
};

} // namespace velkin
