/*
 * Turns the dock's state into what the column draws at one moment, easing between changes.
 * `refresh` reads the dock, has `track` aim each face's motions, samples them and publishes the
 * outcome as `m_picture` and the rows of `m_faces`. Two times run through it: the state's clock
 * says when a motion starts, and `now()`, fed from the frame demand, says at which moment it is
 * sampled. `changesAt` tells whether a later time would alter the picture at all. A new state is
 * taken over without motion, through `m_lands`.
 */
#include "Home/Dock/DockColumnPresenter.h"

#include "Core/Presence/WozzleDock.h"
#include "Core/Presence/WozzleDockModel.h"
#include "Core/Support/Clock.h"
#include "Core/Support/ReferenceDate.h"
#include "Core/Support/UuidText.h"
#include "Core/Wozzles/WozzleBlink.h"
#include "Home/Dock/WozzleDockState.h"

#include <algorithm>
#include <optional>

namespace velkin {

namespace {

namespace ColumnFaceRoles {
// The numbers start past Qt::UserRole to keep clear of the roles Qt defines itself.
enum FaceRole {
    ChatID = Qt::UserRole + 1,
    X,
    Y,
    Hair,
    HairStyle,
    Background,
    Character,
    Glow,
    IsWorking,
    EyesClosed,
    Mood,
    Opacity,
    Name,
    News
};
}

// Given to `m_faces` as the reader of its rows. A new role needs a case here and a name in the
// constructor's list; a role without a case reads as an invalid QVariant.
QVariant columnFaceData(const DockColumnPresenter::Face& face, int role)
{
    switch (role) {
    case ColumnFaceRoles::ChatID:
        return face.key();
    case ColumnFaceRoles::X:
        return face.centre.x();
    case ColumnFaceRoles::Y:
        return face.centre.y();
    case ColumnFaceRoles::Hair:
        return face.hair;
    case ColumnFaceRoles::HairStyle:
        return face.hairStyle;
    case ColumnFaceRoles::Background:
        return face.background;
    case ColumnFaceRoles::Character:
        return face.character;
    case ColumnFaceRoles::Glow:
        return face.glow;
    case ColumnFaceRoles::IsWorking:
        return face.isWorking;
    case ColumnFaceRoles::EyesClosed:
        return face.eyesClosed;
    case ColumnFaceRoles::Mood:
        return face.mood;
    case ColumnFaceRoles::Name:
        return face.name;
    case ColumnFaceRoles::News:
        return face.news;
    case ColumnFaceRoles::Opacity:
        return face.opacity;
    default:
        return {};
    }
}

// Layout points have y growing upward; the view's grow downward from the
// column's top-left corner, which stays put as the column grows.
QPointF inColumn(const QRectF& column, const QPointF& point)
{
    // For a column at (100, 200) that is 300 high, the point (130, 450) becomes (30, 50): 130 -
    // 100 across, and 200 + 300 - 450 down from the top.
    return { point.x() - column.x(), column.y() + column.height() - point.y() };
}

} // namespace

QString DockColumnPresenter::Face::key() const { return UuidText::format(chatID); }

DockColumnPresenter::DockColumnPresenter(QObject* parent)
    : FramePresenter(parent)
    , m_faces({ { ColumnFaceRoles::ChatID, "chatID" }, { ColumnFaceRoles::X, "centreX" }, { ColumnFaceRoles::Y, "centreY" }, { ColumnFaceRoles::Hair, "hair" }, { ColumnFaceRoles::HairStyle, "hairStyle" },
                  { ColumnFaceRoles::Background, "background" }, { ColumnFaceRoles::Character, "character" }, { ColumnFaceRoles::Glow, "glow" },
                  { ColumnFaceRoles::IsWorking, "isWorking" }, { ColumnFaceRoles::EyesClosed, "eyesClosed" }, { ColumnFaceRoles::Mood, "mood" },
                  { ColumnFaceRoles::Opacity, "faceOpacity" }, { ColumnFaceRoles::Name, "name" },
                  { ColumnFaceRoles::News, "news" } },
          columnFaceData)
{
}

DockColumnPresenter::~DockColumnPresenter() = default;

WozzleDockState* DockColumnPresenter::state() const { return m_state; }

void DockColumnPresenter::setState(WozzleDockState* state)
{
    if (!follow(m_state, state))
        return;
    // Has to be set before `refresh`, which reads it through `seconds` and clears it at the end;
    // otherwise faces would glide from the old dock's slots to the new one's.
    m_lands = true;
    Q_EMIT stateChanged();
    refresh();
}

void DockColumnPresenter::setDrawsStatically(bool still)
{
    if (m_drawsStatically == still)
        return;
    m_drawsStatically = still;
    Q_EMIT drawsStaticallyChanged();
    // The faces are rebuilt at once, because mood and shut eyes keep their defaults while still
    // and are read from the dock again afterwards.
    refresh();
}

void DockColumnPresenter::setFrames(FrameDemand* frames)
{
    if (frames == m_frames)
        return;
    // Without this the presenter would go on taking times from the old demand as well. A demand
    // already destroyed reads as null here and has no connection left to cut.
    if (m_frames)
        disconnect(m_frames, nullptr, this, nullptr);
    m_frames = frames;
    if (m_frames) {
        connect(m_frames, &FrameDemand::nowChanged, this, [this] { setNow(m_frames->now()); });
        // Takes the demand's present time straight away instead of waiting for its next
        // `nowChanged`. With no demand set, the last time stays.
        setNow(m_frames->now());
    }
    Q_EMIT framesChanged();
}

double DockColumnPresenter::seconds(DockMotion::Change change) const
{
    if (m_lands || m_drawsStatically || !m_state)
        return 0;
    return DockMotion::seconds(change, m_state->reduceMotion());
}

// Builds a new list from the dock's faces in their order, carrying over the old track of the same
// chat so that its motions continue from where they are, then appends the faces still fading out.
// Needs `m_state` to be set; `refresh` calls it only then.
void DockColumnPresenter::track(const QDateTime& at, const QDateTime& drawnAt)
{
    const WozzleDock& dock = m_state->dock();
    const WozzleDockLayout layout = dock.layout();
    const QRectF column = layout.columnFrame();
    const double blinkSeconds = ReferenceDate::seconds(drawnAt.isValid() ? drawnAt : at);
    const auto trackOf = [](const QList<Track>& tracks, const QUuid& id) {
        return std::find_if(tracks.begin(), tracks.end(), [&](const Track& track) { return track.face.chatID == id; });
    };
    QList<Track> tracks;
    for (int i = 0; i < dock.faces().size(); ++i) {
        const Chat& chat = dock.faces()[i];
        // A skipped chat still uses up its index, so the faces after it keep the slots the layout
        // gives them.
        if (!chat.wozzle)
            continue;
        const WozzleLook& look = chat.wozzle->look;
        Face face { .chatID = chat.id,
            .centre = inColumn(column, layout.faceCentre(i)),
            .hair = look.hair(),
            .hairStyle = int(look.style()),
            .background = look.background(),
            .character = int(look.character()),
            .glow = QColor(look.hairHex()),
            .isWorking = WozzleDockModel::isWorking(chat) };
        if (const std::optional<WozzleDockCard> card = WozzleDockModel::card(chat)) {
            face.name = WozzleDockModel::faceName(*card);
            face.news = card->body;
        }
        if (!m_drawsStatically) {
            face.mood = int(dock.mood(chat, at));
            face.eyesClosed = WozzleBlink::isClosed(blinkSeconds, chat.id);
        }
        const double landed = dock.arriving().contains(chat.id) ? 0 : 1;
        const auto seen = trackOf(m_tracks, chat.id);
        // A new face starts on its own slot, so it does not glide in from elsewhere, and with
        // presence 0, so it fades in. Its landing starts at its target: 0 for an arriving face,
        // which stays hidden until the chat leaves the arriving set, and 1 for the others.
        Track track = seen != m_tracks.end()
            ? *seen
            : Track { {}, EasedValue(face.centre.x()), EasedValue(face.centre.y()), EasedValue(0), EasedValue(landed) };
        track.face = face;
        track.x.aim(face.centre.x(), at, seconds(DockMotion::Change::Faces));
        track.y.aim(face.centre.y(), at, seconds(DockMotion::Change::Faces));
        track.presence.aim(1, at, seconds(DockMotion::Change::Faces));
        track.landing.aim(landed, at, seconds(DockMotion::Change::Arrival));
        tracks.append(track);
    }
    // A face whose agent left fades where it was, then goes.
    for (Track track : std::as_const(m_tracks)) {
        if (trackOf(tracks, track.face.chatID) != tracks.end())
            continue;
        track.presence.aim(0, at, seconds(DockMotion::Change::Faces));
        // Judged at the drawn time, so the face stays as long as the frame still shows some of it.
        // If its agent comes back before then, the loop above finds this track and aims its
        // presence at 1 again.
        if (track.presence.value(drawnAt) > 0)
            tracks.append(track);
    }
    // Replaced only now, since both loops read the old list.
    m_tracks = tracks;
}

// Compares the end of the motions with the last drawn time, not with `now`. If they end at 10.30 s
// and the last picture was of 10.29 s, a frame at 10.31 s still counts and draws the final values;
// after it the drawn time is past the end, and only a blink brings a change.
bool DockColumnPresenter::changesAt(const QDateTime& now) const
{
    // Drawn before its motions ended, so the frame at or after their end
    // (this one, maybe) is still to come.
    const bool moves = m_picture.animationEnd.isValid() && m_drawnAt < m_picture.animationEnd;
    const bool blinks = m_picture.nextBlink.isValid() && now >= m_picture.nextBlink;
    return moves || blinks;
}

void DockColumnPresenter::refresh()
{
    Picture picture;
    QList<Face> faces;
    if (m_state) {
        const WozzleDock& dock = m_state->dock();
        const WozzleDockLayout layout = dock.layout();
        const QRectF column = layout.columnFrame();
        const QDateTime at = m_state->clock().now();
        // Comes before any sampling, because it decides which tracks exist and where they are
        // heading.
        track(at, now());
        m_pill.aim(layout.showsPill() ? 1 : 0, at, seconds(DockMotion::Change::Faces));
        m_fold.aim(dock.isCollapsed() ? 1 : 0, at, seconds(DockMotion::Change::Collapse));
        const double fold = m_fold.value(now());
        QDateTime end = std::max(m_pill.end(), m_fold.end());
        const double blinkSeconds = ReferenceDate::seconds(now().isValid() ? now() : at);
        std::optional<double> nextEdge;
        for (const Track& track : std::as_const(m_tracks)) {
            // Gathered before the opacity check below: a face just starting to fade in is still at
            // 0, and its motion must count towards the end or no frame would follow to show it.
            for (const EasedValue* value : { &track.x, &track.y, &track.presence, &track.landing })
                end = std::max(end, value->end());
            Face face = track.face;
            face.centre = { track.x.value(now()), track.y.value(now()) };
            // The three fades multiply: presence 0.5, landing 1 and fold 0.2 give 0.5 × 1 × 0.8 =
            // 0.4.
            face.opacity = track.presence.value(now()) * track.landing.value(now()) * (1 - fold);
            // Invisible faces get no row and ask for no blink. In a fully folded column this drops
            // them all, which leaves `nextBlink` invalid.
            if (face.opacity <= 0)
                continue;
            faces.append(face);
            if (!m_drawsStatically) {
                const double edge = WozzleBlink::nextEdge(blinkSeconds, face.chatID);
                // Keeps the earliest edge among the shown faces; the first face's own edge starts
                // the comparison.
                nextEdge = std::min(nextEdge.value_or(edge), edge);
            }
        }
        // The size and the pill's centre take the new layout at once; only the faces, the pill's
        // opacity and the fold are eased.
        picture = { .size = column.size(),
            .pillOpacity = m_pill.value(now()),
            .pillCentre = inColumn(column, layout.pillCentre()),
            .isCollapsed = dock.isCollapsed(),
            .fold = fold,
            // A millisecond past the edge, when the eyes have already turned.
            .nextBlink = nextEdge ? ReferenceDate::date(*nextEdge + 0.001).value_or(QDateTime()) : QDateTime(),
            .animationEnd = end };
    } else {
        // Without a dock an empty picture and no rows are published, and the old faces are
        // forgotten instead of fading.
        m_tracks.clear();
    }
    // Cleared only after every motion above has been aimed, since `seconds` reads it each time.
    m_lands = false;
    m_drawnAt = now();
    m_faces.setRows(faces);
    publish(m_picture, picture);
}

} // namespace velkin
