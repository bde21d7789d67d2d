#pragma once
// How an alarm's next time moves on by its recurrence kind. Every loop here
// ends as soon as a step does not make the time later, and crosses any
// distance in a few steps: the occurrences it would pass one at a time are
// skipped by calendar arithmetic that lands where those steps would.

#include <windows.h>

class CAlarm;

// One occurrence later; false, time unchanged, when the kind has no step.
bool StepRecurrence(int kind, SYSTEMTIME& time);
// The first occurrence strictly after limit.
void AdvanceRecurrence(int kind, SYSTEMTIME& time, const SYSTEMTIME& limit);
// A recurring alarm whose time lies before now moves to its first occurrence
// at or after now.
void CatchUpRecurrence(CAlarm& alarm, const SYSTEMTIME& now);
// Skips the alarm's next occurrence: a single alarm becomes inactive, a
// recurring one moves one step; an unknown kind stays as it is.
void SkipOneOccurrence(CAlarm& alarm);
// Steps the occurrence while it lies before start (a filter window's start).
void StepRecurrenceUntil(int kind, SYSTEMTIME& time, const SYSTEMTIME& start);

// Seam for tests: the single step that the loops above take, so that a test
// can count them. nullptr restores StepRecurrence.
using RecurrenceStep = bool (*)(int kind, SYSTEMTIME& time);
void SetRecurrenceStep(RecurrenceStep step);
