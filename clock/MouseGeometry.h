#pragma once
// What the mouse does on the clock, free of windows: where the alarm hand and
// the resize bands lie, which time a point of the dial stands for, the time a
// dropped alarm hand gives its alarm, and the rectangle of a resize step.
// Face points are in face units (see FaceGeometry.h); rectangles and points
// of the window are screen pixels.

#include <windows.h>

class CAlarm;

// The hit code of the alarm hand.
inline constexpr int kHitAlarmHand = 4;
// Resize bands are this deep along every side, whatever the resolution.
inline constexpr int kEdgeBandPixels = 8;
// A resize never makes a side shorter than this (before the square rule).
inline constexpr int kMinResizePixels = 32;

// True when the face point lies on the band around the alarm hand showing
// hour:minute: 200 units wide at the tail (800 behind the centre), 800 at the
// tip (4000 out), longer than the drawn hand at both ends.
bool IsOnAlarmHand(POINT face, int hour, int minute);

// HTLEFT, HTRIGHT, HTTOP or HTBOTTOM in the middle half of a side, within
// kEdgeBandPixels of it; HTCAPTION elsewhere. Left and top bounds inclusive.
int HitTestEdges(const RECT& window, POINT point);

// The whole minute on a 12-hour dial at the face point's angle: hour 0..11,
// minute 0..59, second always 0.
void PointToTime(POINT face, int& hour, int& minute, int& second);

// Gives the alarm the time the dropped hand shows (hour 0..11, minute,
// second), never earlier than now. A single alarm takes the first moment at or
// after now at which the dial shows it. A recurring alarm keeps its day and
// takes that time of day, in the morning unless that has passed on its day,
// else in the evening; when both have passed, its recurrence steps it to the
// first day whose morning lies after now. Its first date keeps its day and
// takes the new time of day.
void RetimeDroppedAlarm(CAlarm& alarm, const SYSTEMTIME& now, int hour, int minute, int second);

// True while the point lies within the system's drag rectangle around the
// press (drag.cx and drag.cy pixels either side): a press that never leaves
// it is a click, not a drag.
bool IsWithinDragRect(POINT press, POINT point, SIZE drag);

// The window after a resize step: the grabbed edge follows the cursor by the
// grab offset (across that edge), the opposite edge stays, and no side gets
// shorter than kMinResizePixels.
RECT ResizeFromEdge(const RECT& window, int edge, POINT grab, POINT cursor);
// The grab offset of a press at the cursor on that edge: the cursor's
// distance from the grabbed edge, across it (the other coordinate is 0).
POINT GrabOffset(const RECT& window, int edge, POINT cursor);
