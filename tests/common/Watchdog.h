#pragma once
#include <chrono>
#include <functional>

namespace testutil {

// Runs fn on a worker thread. When it has not finished within the limit, the
// test program reports the hang and ends at once, so CI never stalls on a loop
// that does not terminate.
void RunWithWatchdog(const char* what, const std::function<void()>& fn,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace testutil
