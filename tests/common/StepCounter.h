#pragma once
// Counts the single recurrence steps that the stepping loops take while the
// object lives, through the loops' seam.

#include "alarms/Recurrence.h"

namespace testutil {

class CStepCounter {
public:
    CStepCounter()
    {
        s_steps = 0;
        SetRecurrenceStep(Count);
    }
    ~CStepCounter() { SetRecurrenceStep(nullptr); }
    CStepCounter(const CStepCounter&) = delete;
    CStepCounter& operator=(const CStepCounter&) = delete;

    long long Steps() const { return s_steps; }
    void Reset() { s_steps = 0; }

private:
    static bool Count(int kind, SYSTEMTIME& time)
    {
        ++s_steps;
        return StepRecurrence(kind, time);
    }
    static inline long long s_steps = 0;
};

} // namespace testutil
