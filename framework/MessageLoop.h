#pragma once
// Pieces shared by the application's message loop and the modal dialog loop.

#include <windows.h>

// Offers the message to the PreTranslateMessage of its target window and of
// each parent up to the top-level window (a frame's accelerators, a dialog's
// keys). True: handled, do not dispatch. An exception is logged and counts as
// not handled.
bool PreTranslateChain(MSG& msg);

// False for the messages that come all the time and change nothing a command
// update would show (painting, the caret's system timer, a mouse move to the
// same place): they do not start another idle pass.
bool IsIdleMessage(const MSG& msg);
