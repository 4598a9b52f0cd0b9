/*
 * Computes the picture of the dock's column for one moment: the frame values and a row for each
 * face that has an agent. A new state or a change of the still setting runs refresh, which the
 * base class can also call through the override. Refresh reads the dock and its layout, converts
 * positions to the view's coordinates, and sends face rows to the model and the remaining values
 * through frameChanged.
 */
#include "Home/DockColumnPresenter.h"

#include "Core/Presence/WozzleDock.h"
#include "Core/Presence/WozzleDockModel.h"
#include "Core/Support/Clock.h"
#include "Core/Support/ReferenceDate.h"
#include "Core/Support/UuidText.h"
#include "Core/Wozzles/WozzleBlink.h"
#include "Home/WozzleDockState.h"

namespace velkin {

namespace {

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
    IsArriving
};

QVariant faceData(const DockColumnPresenter::Face& face, int role)
{
    switch (role) {
    case ChatID:
        return face.key();
    case X:
        return face.centre.x();
    case Y:
        return face.centre.y();
    case Hair:
        return face.hair;
    case HairStyle:
        return face.hairStyle;
    case Background:
        return face.background;
    case Character:
        return face.character;
    case Glow:
        return face.glow;
    case IsWorking:
        return face.isWorking;
    case EyesClosed:
        return face.eyesClosed;
    case Mood:
        return face.mood;
    case IsArriving:
        return face.isArriving;
    default:
        return {};
    }
}

} // namespace

QString DockColumnPresenter::Face::key() const { return UuidText::format(chatID); }

DockColumnPresenter::DockColumnPresenter(QObject* parent)
    : FramePresenter(parent)
    , m_faces({ { ChatID, "chatID" }, { X, "centreX" }, { Y, "centreY" }, { Hair, "hair" }, { HairStyle, "hairStyle" },
                  { Background, "background" }, { Character, "character" }, { Glow, "glow" },
                  { IsWorking, "isWorking" }, { EyesClosed, "eyesClosed" }, { Mood, "mood" },
                  { IsArriving, "isArriving" } },
          faceData)
{
}

DockColumnPresenter::~DockColumnPresenter() = default;

WozzleDockState* DockColumnPresenter::state() const { return m_state; }

void DockColumnPresenter::setState(WozzleDockState* state)
{
    if (!follow(m_state, state))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void DockColumnPresenter::setDrawsStatically(bool still)
{
    if (m_drawsStatically == still)
        return;
    m_drawsStatically = still;
    Q_EMIT drawsStaticallyChanged();
    refresh();
}

void DockColumnPresenter::refresh()
{
    Picture picture;
    QList<Face> faces;
    if (m_state) {
        const WozzleDock& dock = m_state->dock();
        const WozzleDockLayout layout = dock.layout();
        const QRectF column = layout.columnFrame();
        // Layout points have y growing upward; the view's grow downward from
        // the column's top-left corner.
        const auto local = [&](const QPointF& point) {
            // For a column at (10, 100) that is 60 wide and 300 high, the layout point (40, 380)
            // becomes (30, 20): 40 - 10 across, and 100 + 300 - 380 down.
            return QPointF(point.x() - column.x(), column.y() + column.height() - point.y());
        };
        // The values fill Picture by position, so they must follow the order of its fields.
        picture = { column.size(), layout.showsPill(), local(layout.pillCentre()), dock.isCollapsed(),
            !m_drawsStatically && !dock.faces().isEmpty() };
        // Uses the frame time when there is one, and the state's clock before the first valid
        // frame.
        const QDateTime drawnAt = now().isValid() ? now() : m_state->clock().now();
        const double seconds = ReferenceDate::seconds(drawnAt);
        if (!dock.isCollapsed()) {
            for (int i = 0; i < dock.faces().size(); ++i) {
                const Chat& chat = dock.faces()[i];
                // Skipping keeps i unchanged as the slot number: if the second of three chats has
                // no agent, the third is still placed at faceCentre(2) and leaves a gap.
                if (!chat.wozzle)
                    continue;
                const WozzleLook& look = chat.wozzle->look;
                Face face { .chatID = chat.id,
                    .centre = local(layout.faceCentre(i)),
                    .hair = look.hair(),
                    .hairStyle = int(look.style()),
                    .background = look.background(),
                    .character = int(look.character()),
                    .glow = QColor(look.hairHex()),
                    .isWorking = WozzleDockModel::isWorking(chat),
                    .isArriving = dock.arriving().contains(chat.id) };
                // When drawn still, mood and eyesClosed keep the defaults from Face, 0 and false,
                // so the result doesn't depend on the time.
                if (!m_drawsStatically) {
                    face.mood = int(dock.mood(chat, m_state->clock().now()));
                    face.eyesClosed = WozzleBlink::isClosed(seconds, chat.id);
                }
                faces.append(face);
            }
        }
    }
    // Blinks and moods live in the rows, so they reach the view through the model even when the
    // picture is equal and frameChanged is not sent.
    m_faces.setRows(faces);
    if (picture == m_picture)
        return;
    m_picture = picture;
    Q_EMIT frameChanged();
}

} // namespace velkin
