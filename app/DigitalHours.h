#pragma once
// The hours before an alarm during which the digital face shows it, as the
// digital-face options page edits them in its text box.

#include <string>

// The text after a click of the hours spin: the number minus delta (so the up
// arrow, delta -1, adds an hour), kept within 1 and the largest interval the
// options accept. False, text unchanged, when the text is no number (or one
// beyond the 64-bit range).
bool SpinHoursText(std::wstring& text, int delta);

// The hours stored on OK: the number within the range the options accept (0
// when the text is no number); 12 in place of a number of 0 or less while the
// alarm line shows (showAlarmTime not 0).
int HoursForOptions(const std::wstring& text, int showAlarmTime);
