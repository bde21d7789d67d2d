// Alarm files: the seeded alarms are exported through Save To File and the
// save dialog, deleted from the registry while the program is stopped, and
// imported again through Add Alarms From File and the open dialog; the same
// alarms are stored again. A second import adds nothing and says that the
// alarms are already in the list. Save To File after the imports still shows
// a save dialog, which asks before it replaces the file.

#include "E2eDialogs.h"
#include "E2eFileDialogs.h"
#include "E2eRoads.h"
#include "E2eSupport.h"

#include <string>

using namespace e2e;

namespace {

constexpr UINT kSaveToFile = 57604;
constexpr UINT kAddAlarmsFromFile = 57601;
constexpr int kDaily = 3;
constexpr int kWeekly = 4;

AlarmSeed Seed(const std::wstring& name, const SYSTEMTIME& time, int type, bool active = true)
{
    AlarmSeed alarm;
    alarm.name = name;
    alarm.messageText = name + L", with its message";
    alarm.time = time;
    alarm.type = type;
    alarm.active = active;
    alarm.message = true;
    return alarm;
}

// Tomorrow and later, so that nothing fires while the road runs.
std::vector<AlarmSeed> Alarms()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const long long day = 24 * 3600;
    const long long base = ToSeconds(now) - (now.wHour * 3600 + now.wMinute * 60 + now.wSecond) + day;
    // In the order in which the program keeps them, so that the numbered keys match.
    return {
        Seed(L"\u0411\u0443\u0434\u0438\u043B\u044C\u043D\u0438\u043A \U0001F600", FromSeconds(base + 7 * 3600), kDaily),
        Seed(L"Dentist", FromSeconds(base + 9 * 3600 + 30 * 60), 0),
        Seed(L"Bins out", FromSeconds(base + 2 * day + 20 * 3600), kWeekly),
        Seed(L"Old, switched off", FromSeconds(base + 3 * day + 12 * 3600), 0, false),
    };
}

// Every value of part is in all, the same.
bool Holds(const RegistrySnapshot& all, const RegistrySnapshot& part)
{
    for (const auto& [name, value] : part) {
        auto found = all.find(name);
        if (found == all.end() || found->second != value) {
            Say(L"  differs: " + name);
            return false;
        }
    }
    return true;
}

HANDLE Start(CChecks& checks, const CRoadContext& road, DWORD& pid, const wchar_t* when)
{
    HANDLE process = StartProgram(road.Program(), L"", pid);
    if (!checks.Check(process != nullptr, std::wstring(L"the program starts (") + when + L")"))
        return nullptr;
    road.RememberProgram(pid);
    if (!checks.Check(WaitForClock(pid) != nullptr, std::wstring(L"its clock shows (") + when + L")")) {
        CloseHandle(process);
        return nullptr;
    }
    return process;
}

void Stop(CChecks& checks, DWORD pid, const wchar_t* when)
{
    DWORD code = 1;
    checks.Check(ExitProgram(pid, code) && code == 0, std::wstring(L"Exit ends the program (") + when + L")");
}

// Posts a command to the main window, as its menu does, and waits for the file dialog.
HWND Command(CChecks& checks, DWORD pid, UINT command, const wchar_t* what)
{
    HWND frame = FindWindowW(kFrameClass, nullptr);
    if (!checks.Check(frame != nullptr, L"the main window is found"))
        return nullptr;
    PostMessageW(frame, WM_COMMAND, command, 0);
    HWND dialog = WaitForFileDialog(pid);
    checks.Check(dialog != nullptr, std::wstring(what) + L" shows its file dialog");
    return dialog;
}

// Imports the file through the open dialog; the summary's text, or empty.
std::wstring Import(CChecks& checks, const CRoadContext& road, DWORD pid, const std::wstring& file,
                    const wchar_t* shot)
{
    HWND dialog = Command(checks, pid, kAddAlarmsFromFile, L"Add Alarms From File");
    if (dialog)
        checks.Check(WindowText(dialog) == L"Open", L"it is an open dialog: \"" + WindowText(dialog) + L"\"");
    if (!dialog || !checks.Check(ChooseFile(dialog, file), L"the open dialog takes the file"))
        return {};
    HWND box = WaitForMessageBox(pid);
    if (!checks.Check(box != nullptr, L"the import shows its summary"))
        return {};
    const std::wstring text = MessageBoxText(box);
    road.Screenshot(shot);
    checks.Check(CloseMessageBox(box), L"the summary closes");
    return text;
}

} // namespace

E2E_ROAD(alarmfiles)
{
    CChecks checks;
    const std::wstring file = TempFolder() + L"moravantis-e2e-export.alr";
    DeleteFileW(file.c_str());
    DeleteTree(kProgramKey);
    if (!checks.Check(SeedAlarms(Alarms()), L"four alarms are seeded"))
        return checks.Finish();

    // Export through the save dialog.
    DWORD pid = 0;
    HANDLE process = Start(checks, road, pid, L"with the seeded alarms");
    if (!process)
        return checks.Finish();
    CloseHandle(process);
    const RegistrySnapshot seeded = TakeSnapshot(kAlarmsKey);
    HWND dialog = Command(checks, pid, kSaveToFile, L"Save To File");
    if (dialog) {
        checks.Check(WindowText(dialog) == L"Save As", L"it is a save dialog: \"" + WindowText(dialog) + L"\"");
        SYSTEMTIME today{};
        GetLocalTime(&today);
        wchar_t name[32];
        swprintf(name, 32, L"MyAlarms%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
        // The dialog fills its boxes a moment after it shows.
        std::wstring proposed;
        WaitUntil([&] { return !(proposed = FileDialogName(dialog)).empty(); }, 5000);
        checks.Check(proposed == name, L"the save dialog proposes " + std::wstring(name) + L": \"" + proposed + L"\"");
        Sleep(500);
        road.Screenshot(L"e2e-alarm-files-save.png");
        checks.Check(ChooseFile(dialog, file), L"the save dialog takes the name");
    }
    checks.Check(WaitUntil([&] { return FileExists(file); }, 10000), L"the alarm file is written");
    const std::string bytes = ReadFileBytes(file);
    checks.Check(bytes.rfind("\xFF\xFE[\0I\0n\0f\0o\0]\0", 0) == 0, L"it is UTF-16LE text with a byte-order mark");
    wchar_t count[16] = {};
    GetPrivateProfileStringW(L"Info", L"AlarmCount", L"", count, 16, file.c_str());
    checks.Check(std::wstring(count) == L"4", L"it counts four alarms: " + std::wstring(count));
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    checks.Check(text.find(L"AlarmName=" + Alarms()[0].name + L"\r\n") != std::wstring::npos,
                 L"the Cyrillic name with its emoji is in the file");
    checks.Check(VisibleWindowsOf(pid).size() == 1, L"only the clock shows again");
    Stop(checks, pid, L"after the export");

    // The alarms go from the registry while the program is stopped.
    checks.Check(DeleteTree(kAlarmsKey), L"the stored alarms are deleted");
    process = Start(checks, road, pid, L"without alarms");
    if (!process)
        return checks.Finish();
    CloseHandle(process);
    checks.Check(!KeyExists(kAlarmsKey) || TakeSnapshot(kAlarmsKey).size() <= 1, L"no alarm is stored");

    // Import through the open dialog: the same alarms are stored again.
    std::wstring summary = Import(checks, road, pid, file, L"e2e-alarm-files-added.png");
    checks.Check(summary == L"Added: 4 alarm(s).", L"the summary says \"Added: 4 alarm(s).\": \"" + summary + L"\"");
    checks.Check(Holds(TakeSnapshot(kAlarmsKey), seeded), L"the stored alarms are those seeded, value for value");

    // A second import adds nothing.
    summary = Import(checks, road, pid, file, L"e2e-alarm-files-present.png");
    checks.Check(summary == L"4 alarms are already in the list.\n\nNo alarms were added to existing alarms.",
                 L"the second summary says they are already in the list: \"" + summary + L"\"");
    checks.Check(Holds(TakeSnapshot(kAlarmsKey), seeded), L"the stored alarms are unchanged");

    // The open dialogs have shown in this run; the export still gets a save dialog.
    dialog = Command(checks, pid, kSaveToFile, L"Save To File after the imports");
    if (dialog) {
        checks.Check(WindowText(dialog) == L"Save As", L"it is a save dialog: \"" + WindowText(dialog) + L"\"");
        std::wstring question;
        checks.Check(ChooseFileToReplace(dialog, file, question), L"the save dialog takes the name of the file there");
        checks.Check(!question.empty(), L"it asks before it replaces the file: \"" + question + L"\"");
    }
    checks.Check(WaitUntil([&] { return VisibleWindowsOf(pid).size() == 1; }, 10000), L"only the clock shows again");
    Stop(checks, pid, L"after the imports");

    DeleteFileW(file.c_str());
    checks.Check(DeleteTree(kProgramKey), L"the scratch key is deleted");
    return checks.Finish();
}
