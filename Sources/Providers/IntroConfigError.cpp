/*
 * Carries one fixed message and no detail about what was unreadable.
 */
#include "Providers/IntroConfigError.h"

namespace velkin {

IntroConfigError::IntroConfigError() : Error(QStringLiteral("The intro video's config could not be read")) { }

} // namespace velkin
