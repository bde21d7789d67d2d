#pragma once
// The framework's own error reporting. The framework sits below the program's
// log, so the application hands it a logger; until then lines go to the debugger.
// No C++ exception may leave a window, dialog, hook or timer procedure: they all
// catch here, log, and fall back to the default result.

#include <windows.h>

#include <string>

using FrameworkLogger = void (*)(const std::wstring& line);

// nullptr restores the default (OutputDebugStringW).
void SetFrameworkLogger(FrameworkLogger logger);
void LogFrameworkText(const std::wstring& line);

// Call only inside a catch block: the text of the exception being handled.
std::wstring DescribeCurrentException();

// Call only inside a catch block: logs "Exception in <where>: <what>".
void LogCurrentException(const wchar_t* where);

// Runs fn and returns its result; an exception is logged and fallback() returned.
// For hook and timer procedures of the higher layers.
template <typename Fn, typename Fallback>
auto CallGuarded(const wchar_t* where, Fn&& fn, Fallback&& fallback) noexcept -> decltype(fn())
{
    try {
        return fn();
    } catch (...) {
        LogCurrentException(where);
    }
    return fallback();
}
