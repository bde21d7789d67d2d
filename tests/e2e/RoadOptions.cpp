// The Options road: a user opens About and reads its version, opens Options
// from the main window's command, looks at each of its four pages, switches
// the language to Russian on the General page and presses OK. The main
// window's menu bar then reads in Russian, so do the pages of Options and
// About, and after Exit the stored language is Russian.

#include "E2eDialogs.h"
#include "E2eRemote.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <string>
#include <vector>

using namespace e2e;

namespace {

const std::wstring kOptions = std::wstring(kProgramKey) + L"\\Options";
constexpr UINT kOptionsCommand = 4111;
constexpr UINT kAboutCommand = 57664;
constexpr int kTreeId = 334;
constexpr int kLanguageListId = 342;
constexpr int kAboutVersionId = 1033;
constexpr LPARAM kRussian = 1;

// A control of each page, in tree order: the language list, the picture list,
// the hours box and the first hot-key control.
const int kPageControls[] = {342, 1000, 379, 385};
const wchar_t* const kPageShots[] = {L"options-general.png", L"options-round.png", L"options-digital.png",
                                     L"options-shortcuts.png"};
const wchar_t* const kRussianPageShots[] = {L"options-general-russian.png", L"options-round-russian.png",
                                            L"options-digital-russian.png", L"options-shortcuts-russian.png"};

std::wstring Joined(const std::vector<std::wstring>& texts)
{
    std::wstring joined;
    for (const std::wstring& text : texts)
        joined += (joined.empty() ? L"" : L" | ") + text;
    return joined;
}

void CheckMenuBar(CChecks& checks, DWORD pid, HWND frame, const std::vector<std::wstring>& expected)
{
    std::vector<std::wstring> captions;
    const bool read = ReadMenuBar(pid, frame, captions);
    checks.Check(read && captions == expected,
                 L"the main window's menu bar reads " + Joined(expected) + L": " + Joined(captions));
}

// About from the main window's command: its caption and version line, then OK.
void CheckAbout(CChecks& checks, const CRoadContext& road, DWORD pid, HWND frame, const std::wstring& caption,
                const std::wstring& versionLine, const wchar_t* shot)
{
    PostMessageW(frame, WM_COMMAND, kAboutCommand, 0);
    HWND about = WaitForDialog(pid, caption);
    if (!checks.Check(about != nullptr, L"About opens as \"" + caption + L"\""))
        return;
    // The command again (as from the clock's menu) opens no second box.
    PostMessageW(frame, WM_COMMAND, kAboutCommand, 0);
    Sleep(300);
    checks.Check(DialogsOf(pid).size() == 1, L"a second About command opens no second box");
    const std::wstring version = WindowText(GetDlgItem(about, kAboutVersionId));
    checks.Check(version == versionLine, L"its version line reads \"" + versionLine + L"\": \"" + version + L"\"");
    if (shot)
        road.Screenshot(shot);
    PressButton(about, IDOK);
    checks.Check(WaitForClose(about), L"OK closes About");
}

// Each page chosen in the tree in turn: only it shows, and its picture is taken.
void LookAtEveryPage(CChecks& checks, const CRoadContext& road, HWND options, const wchar_t* const shots[4])
{
    HWND tree = GetDlgItem(options, kTreeId);
    for (int page = 0; page < 4; ++page) {
        checks.Check(SelectTreeItem(tree, page), L"page " + std::to_wstring(page + 1) + L" is chosen in the tree");
        HWND control = FindDescendant(options, kPageControls[page]);
        const bool shown = WaitUntil([&] { return control && IsWindowVisible(control); }, 5000);
        checks.Check(shown, L"its page shows");
        for (int other = 0; other < 4; ++other) {
            if (other != page)
                checks.Check(!IsWindowVisible(FindDescendant(options, kPageControls[other])),
                             L"  page " + std::to_wstring(other + 1) + L" is hidden meanwhile");
        }
        Sleep(200); // the page paints before its picture is taken
        road.Screenshot(shots[page], options);
    }
    SelectTreeItem(tree, 0);
}

// Options: every page in turn, then Russian on the General page and OK.
void SwitchToRussian(CChecks& checks, const CRoadContext& road, DWORD pid, HWND frame)
{
    PostMessageW(frame, WM_COMMAND, kOptionsCommand, 0);
    HWND options = WaitForDialog(pid, L"Options");
    if (!checks.Check(options != nullptr, L"Options opens from the command 4111"))
        return;
    PostMessageW(frame, WM_COMMAND, kOptionsCommand, 0);
    Sleep(300);
    checks.Check(DialogsOf(pid).size() == 1, L"a second Options command opens no second dialog");

    LookAtEveryPage(checks, road, options, kPageShots);
    DWORD stored = 0;
    checks.Check(!ReadDword(kOptions, L"ShowSeconds", stored), L"no option is stored before OK");
    HWND languages = FindDescendant(options, kLanguageListId);
    if (!checks.Check(languages && SelectComboItemByData(languages, kRussian),
                      L"Russian is chosen on the General page"))
        return;
    PressButton(options, IDOK);
    checks.Check(WaitForClose(options), L"OK closes Options");
    // The options are saved once the dialog has gone.
    checks.Check(WaitUntil([&] { return ReadDword(kOptions, L"ShowSeconds", stored); }, 5000) && stored == 1,
                 L"OK stored the options (\"ShowSeconds\" 1)");
    checks.Check(ReadDword(kOptions, L"ShortCutShow", stored) && stored == 0x00030051,
                 L"the show/hide hot key is stored unchanged");
}

// Options again, now in Russian: every page is looked at, then Cancel.
void LookAtRussianOptions(CChecks& checks, const CRoadContext& road, DWORD pid, HWND frame)
{
    PostMessageW(frame, WM_COMMAND, kOptionsCommand, 0);
    HWND options = WaitForDialog(pid, L"Настройки");
    if (!checks.Check(options != nullptr, L"Options opens as \"Настройки\""))
        return;
    LookAtEveryPage(checks, road, options, kRussianPageShots);
    PressButton(options, IDCANCEL);
    checks.Check(WaitForClose(options), L"Cancel closes Options");
}

} // namespace

E2E_ROAD(options)
{
    CChecks checks;
    DeleteTree(kProgramKey);
    DWORD pid = 0;
    HANDLE program = StartProgram(road.Program(), L"", pid);
    if (!checks.Check(program != nullptr, L"the program starts"))
        return checks.Finish();
    CloseHandle(program);
    road.RememberProgram(pid);
    HWND frame = nullptr;
    if (checks.Check(WaitForClock(pid) != nullptr, L"the clock shows") &&
        checks.Check((frame = FindWindowW(kFrameClass, nullptr)) != nullptr, L"the main window exists")) {
        const std::wstring version = ProductVersion(road.Program());
        checks.Check(!version.empty(), L"the program has a version: " + version);
        CheckMenuBar(checks, pid, frame, {L"&File", L"&Edit", L"&View", L"&Tools", L"&Help"});
        CheckAbout(checks, road, pid, frame, L"About", L"Version: " + version + L", 64-bit", L"about.png");

        SwitchToRussian(checks, road, pid, frame);
        CheckMenuBar(checks, pid, frame, {L"&Файл", L"&Правка", L"&Вид", L"С&ервис", L"&Справка"});
        LookAtRussianOptions(checks, road, pid, frame);
        CheckAbout(checks, road, pid, frame, L"О программе", L"Версия: " + version + L", 64-разрядная",
                   L"about-russian.png");

        DWORD code = 1;
        checks.Check(ExitProgram(pid, code) && code == 0, L"Exit ends the program");
        DWORD language = 0;
        checks.Check(ReadDword(kOptions, L"Language", language) && language == 1, L"\"Language\" is stored as 1");
    }
    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    return checks.Finish();
}
