/*
 * Supplies the phase, size and signals that NotchCardPresenter needs to draw the morning greeting,
 * and keeps a copy of the greeting with one row per face. The base class's refresh() ends in
 * refreshContent(), which rebuilds the rows when the greeting differs. The face model answers its
 * roles through helloFaceData().
 */
#include "Home/Notch/MorningHelloPresenter.h"

#include "Core/Notch/NotchCopy.h"
#include "Home/NotchState.h"
#include "SharedUI/MascotEnums.h"

namespace velkin {

namespace {

namespace HelloFaceRoles {
// Starts above Qt::UserRole to stay clear of Qt's built-in roles.
enum FaceRole { Hair = Qt::UserRole + 1, HairStyle, Background, Character };
}

QVariant helloFaceData(const WozzleLook& look, int role)
{
    switch (role) {
    case HelloFaceRoles::Hair:
        return look.hair();
    case HelloFaceRoles::HairStyle:
        return QVariant::fromValue(MascotEnums::HairStyle(look.style()));
    case HelloFaceRoles::Background:
        return look.background();
    case HelloFaceRoles::Character:
        return QVariant::fromValue(MascotEnums::Character(look.character()));
    default:
        return {};
    }
}

} // namespace

MorningHelloPresenter::MorningHelloPresenter(QObject* parent)
    : NotchCardPresenter(parent)
    , m_faces({ { HelloFaceRoles::Hair, "hair" }, { HelloFaceRoles::HairStyle, "hairStyle" }, { HelloFaceRoles::Background, "background" }, { HelloFaceRoles::Character, "character" } },
          [](const Face& face, int role) { return helloFaceData(face.look, role); })
{
}

QString MorningHelloPresenter::showMeText() const
{
    return NotchCopy::showMe();
}

QString MorningHelloPresenter::dismissText() const
{
    return NotchCopy::dismiss();
}

NotchPhase MorningHelloPresenter::phase(const NotchState& state) const
{
    return state.helloPhase();
}

QSizeF MorningHelloPresenter::fullSize(const NotchState&, const NotchViewGeometry& geometry) const
{
    return geometry.helloSize;
}

QList<NotchStateLink::Signal> MorningHelloPresenter::followed() const
{
    return { &NotchState::morningHelloChanged, &NotchState::helloPhaseChanged };
}

void MorningHelloPresenter::refreshContent(const NotchState& state)
{
    // refresh() also runs when only the phase, geometry or motion setting changed; the rows and
    // contentChanged are spared then.
    if (state.morningHello() == m_hello)
        return;
    m_hello = state.morningHello();
    QList<Face> faces;
    // Without a greeting the list stays empty, which clears the old faces. Otherwise the size
    // before each append is the place: three looks get 0, 1 and 2.
    if (m_hello) {
        for (const WozzleLook& look : m_hello->looks)
            faces.append({ int(faces.size()), look });
    }
    m_faces.setRows(faces);
    Q_EMIT contentChanged();
}

} // namespace velkin
