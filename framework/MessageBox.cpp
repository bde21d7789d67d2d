/*
 * Shows message boxes owned by the active window under one shared caption, or hands them to a test
 * handler when one is set.
 */
#include "framework/MessageBox.h"

namespace {

// A function-local static is built on first use, so the caption does not depend on the order of
// static initialisation.
std::wstring& Caption()
{
    static std::wstring caption = L"Mora Vantis";
    return caption;
}

MessageBoxHandler g_handler = nullptr;

} // namespace

int AppMessageBox(const std::wstring& text, UINT type)
{
    // The active window of this thread, or null, and then the box has no owner.
    HWND owner = GetActiveWindow();
    if (g_handler)
        return g_handler(owner, text, Caption(), type);
    return MessageBoxW(owner, text.c_str(), Caption().c_str(), type);
}

void SetAppMessageBoxCaption(const std::wstring& caption) { Caption() = caption; }

const std::wstring& GetAppMessageBoxCaption() { return Caption(); }

void SetMessageBoxHandler(MessageBoxHandler handler) { g_handler = handler; }
