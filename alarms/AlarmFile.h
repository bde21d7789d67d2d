#pragma once
// Alarm files (".alr"): INI text with a section "Info" ("FileVersion",
// "AlarmCount") and one section "Alarm.<n>" per alarm, numbered from 1 in list
// order. The export writes UTF-16LE text with a byte-order mark, so names in
// any script come back as they went out, and it replaces an old file only with
// a complete new one. The import reads through the platform's profile
// functions, so the ANSI files of older versions read too, and it reads only
// the sections that are there.

#include "alarms/AlarmList.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// What an import did: alarms added, and alarms left out because the list
// already had them.
struct CAlarmImport {
    int added = 0;
    int present = 0;
};

// The whole file for the list, byte-order mark first.
std::wstring BuildAlarmFileText(const CAlarmList& list);

enum class FileReplaceResult {
    Replaced,
    NotWritten,  // the new text could not be written whole; nothing changed
    NotReplaced, // written, but the file at the path could not be replaced; it stays
};

// Writes the text as UTF-16LE under a temporary name in the path's folder,
// checking every write and the flush, then puts it in the path's place in one
// step. On any failure the temporary file goes and an old file stays as it was.
FileReplaceResult ReplaceFileWithText(const std::wstring& path, const std::wstring& text);

// Seam for tests: the file calls of ReplaceFileWithText that can fail.
class CFileWriteAccess {
public:
    virtual ~CFileWriteAccess() = default;
    virtual BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written);
    virtual BOOL Flush(HANDLE file);
    virtual BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags);
};
// nullptr restores the real calls.
void SetFileWriteAccess(CFileWriteAccess* access);

// "FileVersion" and "AlarmCount" of the section "Info"; 0 when missing.
struct CAlarmFileInfo {
    long long version = 0;
    long long count = 0;
};
CAlarmFileInfo ReadAlarmFileInfo(const std::wstring& path);

// New records (id 0) from the sections "Alarm.1" to "Alarm.<count>" that the
// file holds, in their order; a recurring alarm is moved past now, keeping the
// file's date as its first date. Values out of range are clamped, never
// skipped: month 1..12, the day to its month, hour, minute and second to a
// day; a year outside 1601..30827 and a kind beyond 32 bits with a log line.
std::vector<std::unique_ptr<CAlarm>> ReadAlarmSections(const std::wstring& path, long long count,
                                                       const SYSTEMTIME& now);

// The summary box of an import, and its text.
std::wstring FormatImportSummary(const CAlarmImport& import);
void ShowImportSummary(const CAlarmImport& import);

// The file dialogs' filter for alarm files.
inline constexpr wchar_t kAlarmFileFilter[] = L"Alarms files (*.alr)|*.alr|All files (*.*)|*.*|";
inline constexpr wchar_t kAlarmFileExtension[] = L"alr";
