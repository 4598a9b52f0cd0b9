/*
 * Sets the job ink and the top inset from shared home constants; the header's defaults supply the
 * rest.
 */
#include "Home/Kit/ProfileStyle.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "SharedUI/Colors.h"

namespace velkin {

ProfileStyle::ProfileStyle(QObject* parent)
    : QObject(parent)
    , m_jobInk(Colors::fromHexOrBlue(HomeInk::jobText))
    , m_topInset(HomeLayout::bandHeight)
{
}

} // namespace velkin
