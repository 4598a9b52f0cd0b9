#include "SharedUI/ViewModules.h"
