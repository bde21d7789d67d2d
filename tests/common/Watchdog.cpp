/*
 * Runs a test body on a worker thread and waits on a condition variable for up to the limit; if
 * the body has not signalled that it is done by then, a report goes to stderr and the process ends
 * with exit code 3.
 */
#include "Watchdog.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace testutil {

void RunWithWatchdog(const char* what, const std::function<void()>& fn, std::chrono::milliseconds limit)
{
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
    };
    // The worker holds its own reference, so the state stays valid however the two threads finish.
    auto state = std::make_shared<State>();
    std::thread worker([state, fn] {
        fn();
        std::lock_guard<std::mutex> lock(state->m);
        state->done = true;
        state->cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(state->m);
    // The predicate covers spurious wakeups and a done flag that was set before the wait began.
    if (!state->cv.wait_for(lock, limit, [&] { return state->done; })) {
        std::fprintf(stderr, "WATCHDOG: '%s' did not finish within %lld ms: it hangs\n", what,
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::fflush(stdout);
        // _Exit neither flushes streams (hence the flushes above) nor runs destructors, so the
        // still-joinable worker thread does not trigger std::terminate.
        std::_Exit(3);
    }
    lock.unlock();
    worker.join();
}

} // namespace testutil
