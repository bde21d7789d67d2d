/*
 * Sends the framework's error lines to the logger the application installs, or to the debugger
 * when none is set or the logger throws. The exception helpers rethrow the exception in flight to
 * read its text, so they work only inside a catch block. Each helper ends in a catch-all, so no
 * exception leaves them.
 */
#include "framework/FrameworkLog.h"

#include <exception>
#include <new>

namespace {

FrameworkLogger g_logger = nullptr;

std::wstring WidenMessage(const char* text)
{
    if (!text || !*text)
        return {};
    // The first call only measures, and the length counts the terminator. When the UTF-8 measure
    // fails, the ANSI code page is tried, and the conversion below uses whichever page measured.
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    UINT codePage = CP_UTF8;
    if (n <= 0) {
        codePage = CP_ACP;
        n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    }
    // A length of 1 is the terminator alone. The final resize drops the terminator: "ab" measures
    // 3 and yields a string of 2.
    if (n <= 1)
        return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, out.data(), n);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

} // namespace

void SetFrameworkLogger(FrameworkLogger logger) { g_logger = logger; }

void LogFrameworkText(const std::wstring& line)
{
    if (g_logger) {
        try {
            g_logger(line);
            return;
        } catch (...) {
            // A failing logger must not turn a logged error into a crash.
        }
    }
    // Also reached when the logger threw, so the line still reaches the debugger.
    OutputDebugStringW((line + L"\n").c_str());
}

std::wstring DescribeCurrentException()
{
    try {
        // Rethrowing lets the active exception be matched by type; with no active exception,
        // std::terminate is called.
        throw;
    } catch (const std::exception& e) {
        std::wstring what = WidenMessage(e.what());
        return what.empty() ? L"std::exception" : what;
    } catch (...) {
        return L"unknown exception";
    }
}

void LogCurrentException(const wchar_t* where)
{
    std::wstring line = L"Exception in ";
    line += where ? where : L"?";
    line += L": ";
    // Building or logging the text may itself throw, for example on allocation; the fallback keeps
    // that exception inside.
    try {
        line += DescribeCurrentException();
        LogFrameworkText(line);
    } catch (...) {
        OutputDebugStringW(L"Exception while logging an exception\n");
    }
}
