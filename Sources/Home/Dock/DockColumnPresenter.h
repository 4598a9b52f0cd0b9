#pragma once

#include "Core/Motion/EasedValue.h"
#include "Core/Presence/DockMotion.h"
#include "SharedUI/FrameDemand.h"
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
// agent (`faces`: roles `chatID`, `name`, `news`, `centreX`, `centreY`, `hair`, `hairStyle`,
// `background`, `character`, `glow`, `isWorking`, `eyesClosed`, `mood`,
// `faceOpacity`) centred on its slot, in the column's own top-left points.
// Changes move: faces glide to new slots and fade as they come, go, land
// from their flight and fold into the pill, whose chevron turns over; each
// by the dock's motion rules, until `animationEnd`. Drawn still
// (`drawsStatically`), every face is idle with open eyes and nothing moves.
// The time comes from the demand set as `frames`, read at each of the
// window's frames without a binding to carry it: a QML binding of a time
// reads the time zone twice, at every frame a dozing face asks for.
class DockColumnPresenter : public FramePresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/Dock/WozzleDockState.h")

    Q_PROPERTY(velkin::WozzleDockState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool drawsStatically READ drawsStatically WRITE setDrawsStatically NOTIFY drawsStaticallyChanged)
    Q_PROPERTY(velkin::FrameDemand* frames READ frames WRITE setFrames NOTIFY framesChanged)
    Q_PROPERTY(QSizeF size READ size NOTIFY frameChanged)
    // The collapse pill, drawn while above 0.
    Q_PROPERTY(double pillOpacity READ pillOpacity NOTIFY frameChanged)
    Q_PROPERTY(QPointF pillCentre READ pillCentre NOTIFY frameChanged)
    Q_PROPERTY(bool isCollapsed READ isCollapsed NOTIFY frameChanged)
    // How far the column has folded: 0 open, 1 folded to its pill.
    Q_PROPERTY(double fold READ fold NOTIFY frameChanged)
    // Just past the next moment a shown face's eyes shut or open, when the
    // view asks for its next frame; invalid while no face blinks.
    Q_PROPERTY(QDateTime nextBlink READ nextBlink NOTIFY frameChanged)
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
        double opacity = 1;
        // What a screen reader reads of the face: who and how its work
        // stands, and the line its card leads with.
        QString name;
        QString news;

        QString key() const;
        bool operator==(const Face&) const = default;
    };

    explicit DockColumnPresenter(QObject* parent = nullptr);
    ~DockColumnPresenter() override;

    WozzleDockState* state() const;
    void setState(WozzleDockState* state);
    bool drawsStatically() const { return m_drawsStatically; }
    void setDrawsStatically(bool still);
    FrameDemand* frames() const { return m_frames; }
    void setFrames(FrameDemand* frames);

    QSizeF size() const { return m_picture.size; }
    double pillOpacity() const { return m_picture.pillOpacity; }
    QPointF pillCentre() const { return m_picture.pillCentre; }
    bool isCollapsed() const { return m_picture.isCollapsed; }
    double fold() const { return m_picture.fold; }
    const QDateTime& nextBlink() const { return m_picture.nextBlink; }
    QAbstractItemModel* faces() { return &m_faces; }

Q_SIGNALS:
    void stateChanged();
    void drawsStaticallyChanged();
    void framesChanged();

private:
    struct Picture {
        QSizeF size;
        double pillOpacity = 0;
        QPointF pillCentre;
        bool isCollapsed = false;
        double fold = 0;
        QDateTime nextBlink;
        QDateTime animationEnd;

        bool operator==(const Picture&) const = default;
    };

    // One face as it moves: the face it shows (the last one seen, once its
    // agent left the dock), where it glides and how far it has faded in as
    // a member of the column and after its flight.
    struct Track {
        Face face;
        EasedValue x;
        EasedValue y;
        EasedValue presence;
        EasedValue landing;
    };

    void refresh() override;
    // Between the end of its motions and the next blink the column stands
    // still: a working face's frames recompute nothing here.
    bool changesAt(const QDateTime& now) const override;
    // How long a change moves now: not at all while the presenter lands or
    // draws still.
    double seconds(DockMotion::Change change) const;
    // Follows the dock's faces into `m_tracks`, starting at `at` the motions
    // their changes bring, and lets go of faces that have faded out by `drawnAt`.
    void track(const QDateTime& at, const QDateTime& drawnAt);

    QPointer<WozzleDockState> m_state;
    bool m_drawsStatically = false;
    QPointer<FrameDemand> m_frames;
    // The next reading takes the dock as it is, without motion.
    bool m_lands = true;
    Picture m_picture;
    // The time the picture was last worked out at.
    QDateTime m_drawnAt;
    QList<Track> m_tracks;
    EasedValue m_pill;
    EasedValue m_fold;
    RecordListModel<Face> m_faces;
};

} // namespace velkin
