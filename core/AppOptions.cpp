/*
 * Gives every layer the application's three option objects. SetAppOptions records pointers in one
 * function-local static record, and each accessor returns the registered object or, while its
 * pointer is null, its own default instance that lasts for the whole run.
 */
#include "core/AppOptions.h"

namespace {

struct RegisteredOptions {
    COptionsOther* other = nullptr;
    COptionsGeneral* general = nullptr;
    COptionsClock* clock = nullptr;
};

RegisteredOptions& Registered()
{
    // Built on first call, so an accessor used during other static initialisation still finds null
    // pointers.
    static RegisteredOptions registered;
    return registered;
}

} // namespace

COptionsOther& AppOptionsOther()
{
    static COptionsOther fallback;
    COptionsOther* other = Registered().other;
    return other ? *other : fallback;
}

COptionsGeneral& AppOptionsGeneral()
{
    static COptionsGeneral fallback;
    COptionsGeneral* general = Registered().general;
    return general ? *general : fallback;
}

COptionsClock& AppOptionsClock()
{
    static COptionsClock fallback;
    COptionsClock* clock = Registered().clock;
    return clock ? *clock : fallback;
}

void SetAppOptions(COptionsOther* other, COptionsGeneral* general, COptionsClock* clock)
{
    RegisteredOptions& registered = Registered();
    registered.other = other;
    registered.general = general;
    registered.clock = clock;
}
