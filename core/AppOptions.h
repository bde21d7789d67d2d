#pragma once
// The application's option objects, reachable from every layer. The application
// registers its own members at start; until then (and in tests) each accessor
// gives a default instance of its own.

#include "core/Options.h"
#include "core/OptionsClock.h"

COptionsOther& AppOptionsOther();
COptionsGeneral& AppOptionsGeneral();
COptionsClock& AppOptionsClock();

// Null for any of them returns that accessor to its default instance.
void SetAppOptions(COptionsOther* other, COptionsGeneral* general, COptionsClock* clock);
