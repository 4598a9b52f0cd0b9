/*
 * Flattens a permission page and its copy into the plain values the panel's view shows.
 */
#include "Onboarding/Permissions/Views/PanelPageFace.h"

#include "Core/Permissions/PanelCopy.h"

namespace velkin {

PanelPageFace PanelPageFace::of(const PermissionPage& page, bool leavingIntro)
{
    const PanelContent content = PanelCopy::content(page);
    // Both tests are needed: any other page keeps its button even while the flag is set.
    const bool leaving = leavingIntro && page == PermissionPage::intro();
    return { content.title, content.subtitle, content.button, int(content.look), content.showsCheck,
        page.showsDashes(), page.showsClose() || leaving, !leaving, PanelCopy::closeName() };
}

} // namespace velkin
