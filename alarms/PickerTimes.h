#pragma once
// Times between the alarms and the date-and-time pickers of the alarm dialogs.
// A picker refuses a value outside its range (and keeps showing what it
// showed), so every value is brought into the range before it is set.

#include <windows.h>

// The weekday that the date really falls on, whatever the record held.
void SetTrueWeekday(SYSTEMTIME& t);

// The first and last dates the alarm dialogs' pickers offer. The last one is
// the last day that the conversion to seconds since 1970 accepts.
SYSTEMTIME GetEarliestPickerDate();
SYSTEMTIME GetLatestPickerDate();

// Gives the picker the range from the earliest (when withMinimum) to the latest date.
void SetPickerRange(HWND picker, bool withMinimum);

// A stored time as the pickers can show it: month, day, hour, minute and
// second brought into their ranges, the date into the pickers' range (the time
// of day kept), milliseconds 0, the true weekday.
SYSTEMTIME ClampToPickerRange(const SYSTEMTIME& t);

// The date of the date picker and the time of day of the time picker: each
// field brought into its range, milliseconds 0, the true weekday.
SYSTEMTIME CombinePickerDateTime(const SYSTEMTIME& date, const SYSTEMTIME& time);
