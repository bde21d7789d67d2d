#include "alarms/AlarmFile.h"

#include "alarms/Recurrence.h"
#include "core/DateTime.h"
#include "core/Language.h"
#include "core/LogFile.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/WaitWindow.h"
#include "framework/MessageBox.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cwctype>
#include <new>
#include <optional>

namespace {

const wchar_t kInfoSection[] = L"Info";
const wchar_t kSectionPrefix[] = L"Alarm.";
constexpr size_t kSectionPrefixLength = 6;
constexpr int kFileVersion = 1;
// What an older version kept of a value (a buffer of 8,192 units); well
// within what the registry store reads back.
constexpr size_t kMaxTextLength = 8191;
// Profile buffers grow up to this many units; a larger section is read as far as it fits.
constexpr DWORD kMaxProfileBuffer = 1u << 24;
constexpr DWORD kWriteChunk = 1u << 20;

// A section's values of the keys in kFileKeys, each as its first line gives it.
using SectionValues = std::array<std::optional<std::wstring>, kFileKeys.size()>;

CFileWriteAccess g_realAccess;
std::atomic<CFileWriteAccess*> g_access{&g_realAccess};

bool IsProfileSpace(wchar_t c) { return std::iswspace(c) || c == 0x1A; }

bool IsQuote(wchar_t c) { return c == L'"' || c == L'\''; }

// A text as one value line. A line break would end the value and let the
// rest read as a key or a section, so each becomes a space. A text that the
// profile functions would trim, or whose outer quotes they would take off, is
// put in double quotes, which they take off again.
std::wstring ToFileValue(const std::wstring& text)
{
    std::wstring value;
    value.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue; // the line feed that follows becomes the space
        value += (c == L'\r' || c == L'\n') ? L' ' : c;
    }
    if (!value.empty() && (IsProfileSpace(value.front()) || IsProfileSpace(value.back()) ||
                           (value.size() > 1 && IsQuote(value.front()) && value.back() == value.front())))
        value = L'"' + value + L'"';
    return value;
}

// One date per alarm: a single alarm's is the date it is due, which a repeat
// may have moved off its first date; a recurring alarm's is its first.
long long FileNumber(const CAlarm& alarm, const CAlarmValue& key)
{
    if (key.field->kind == AlarmFieldKind::NextTime && IsDateValue(*key.part) && alarm.m_nAlarmType != ALARM_SINGLE)
        return alarm.m_stDateFirst.*key.part->field;
    return NumberOf(alarm, key);
}

void AppendAlarm(std::wstring& out, const CAlarm& alarm, size_t number)
{
    out += L"\r\n[";
    out += kSectionPrefix;
    out += std::to_wstring(number);
    out += L"]\r\n";
    for (const CAlarmValue& key : kFileKeys) {
        out += key.name;
        out += L'=';
        out += key.field->kind == AlarmFieldKind::Text ? ToFileValue(TextOf(alarm, key))
                                                       : std::to_wstring(FileNumber(alarm, key));
        out += L"\r\n";
    }
}

bool WriteAll(CFileWriteAccess& access, HANDLE file, const BYTE* data, size_t size)
{
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, kWriteChunk));
        DWORD written = 0;
        if (!access.Write(file, data, chunk, &written) || written != chunk)
            return false;
        data += chunk;
        size -= chunk;
    }
    return true;
}

// A new, empty file beside the target; INVALID_HANDLE_VALUE when none can be made.
HANDLE CreateTemporaryFile(const std::wstring& target, std::wstring& temporary)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) +
                    L".tmp";
        HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    return INVALID_HANDLE_VALUE;
}

// The leading decimal number of a profile value, as the profile functions take
// it (blanks and a sign first; no digits give 0), but in 64 bits and
// saturated instead of wrapped.
long long ParseNumber(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && IsProfileSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    unsigned long long value = 0;
    constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX);
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + static_cast<unsigned>(text[i] - L'0');
        if (value > kLimit) {
            value = kLimit;
            break;
        }
    }
    return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

// Reads through a profile function that fills a list of zero-terminated
// strings and says size - 2 when it did not fit: the buffer grows until it fits.
template <typename Read>
std::vector<wchar_t> ReadProfileList(Read read)
{
    std::vector<wchar_t> buffer;
    for (DWORD size = 4096;; size *= 2) {
        buffer.assign(size, L'\0');
        const DWORD length = read(buffer.data(), size);
        if (length + 2 < size || size >= kMaxProfileBuffer) {
            buffer.resize(std::min<DWORD>(length, size));
            buffer.push_back(L'\0');
            return buffer;
        }
    }
}

// Each zero-terminated string of a profile list.
template <typename Visit>
void ForEachString(const std::vector<wchar_t>& list, Visit visit)
{
    for (size_t at = 0; at < list.size() && list[at];) {
        const size_t end = std::find(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(), L'\0') - list.begin();
        visit(std::wstring(list.data() + at, end - at));
        at = end + 1;
    }
}

std::wstring Trim(const std::wstring& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsProfileSpace(text[first]))
        ++first;
    while (last > first && IsProfileSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A value as GetPrivateProfileString gives it: trimmed, and one pair of
// matching outer quotes taken off.
std::wstring FromFileValue(const std::wstring& raw)
{
    std::wstring value = Trim(raw);
    if (value.size() > 1 && IsQuote(value.front()) && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

bool EqualsIgnoringCase(const wchar_t* a, size_t aLength, const wchar_t* b, size_t bLength)
{
    return CompareStringOrdinal(a, static_cast<int>(aLength), b, static_cast<int>(bLength), TRUE) == CSTR_EQUAL;
}

// The number of a section named "Alarm.<n>", n in decimal without leading
// zeros as the export writes it; 0 for any other name.
long long AlarmSectionNumber(const std::wstring& name)
{
    if (name.size() <= kSectionPrefixLength ||
        !EqualsIgnoringCase(name.c_str(), kSectionPrefixLength, kSectionPrefix, kSectionPrefixLength))
        return 0;
    const std::wstring digits = name.substr(kSectionPrefixLength);
    if (digits[0] < L'1' || digits[0] > L'9' || digits.size() > 18)
        return 0;
    for (wchar_t c : digits)
        if (c < L'0' || c > L'9')
            return 0;
    return std::stoll(digits);
}

// The numbers of the alarm sections present, ascending and each once.
std::vector<long long> ListAlarmSections(const std::wstring& path)
{
    const std::vector<wchar_t> names = ReadProfileList(
        [&](wchar_t* buffer, DWORD size) { return GetPrivateProfileSectionNamesW(buffer, size, path.c_str()); });
    std::vector<long long> numbers;
    ForEachString(names, [&](const std::wstring& name) {
        if (const long long number = AlarmSectionNumber(Trim(name)))
            numbers.push_back(number);
    });
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// The known keys of a section, each as its first line gives it.
SectionValues ReadSection(const std::wstring& path, const std::wstring& section)
{
    const std::vector<wchar_t> lines = ReadProfileList([&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileSectionW(section.c_str(), buffer, size, path.c_str());
    });
    SectionValues values;
    ForEachString(lines, [&](const std::wstring& line) {
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos)
            return;
        const std::wstring key = Trim(line.substr(0, equals));
        for (size_t k = 0; k < kFileKeys.size(); ++k) {
            const wchar_t* name = kFileKeys[k].name;
            if (!values[k] && EqualsIgnoringCase(key.c_str(), key.size(), name, wcslen(name))) {
                values[k] = FromFileValue(line.substr(equals + 1));
                break;
            }
        }
    });
    return values;
}

std::wstring KeyText(const SectionValues& values, size_t key)
{
    if (!values[key])
        return std::wstring();
    std::wstring text = values[key]->substr(0, kMaxTextLength);
    // Never half a character.
    if (text.size() < values[key]->size() && !text.empty() && IS_HIGH_SURROGATE(text.back()))
        text.pop_back();
    return text;
}

long long KeyNumber(const SectionValues& values, size_t key)
{
    return values[key] ? ParseNumber(*values[key]) : kFileKeys[key].field->fileDefault;
}

// The value clamped into low..high; logged when it lay outside.
long long ClampLogged(long long value, long long low, long long high, long long number, const wchar_t* key)
{
    const long long clamped = std::clamp(value, low, high);
    if (clamped != value) {
        std::wstring line;
        FormatString(line, L"Alarm file: section \"Alarm.%I64i\", \"%s\" %I64i is read as %I64i.", number, key,
                     value, clamped);
        WriteLog(line.c_str());
    }
    return clamped;
}

// The next time of a section: the date and time fields clamped as a stored
// time's are (month 0 or missing is January, the day lies in its month), the
// year into what the calendar arithmetic holds.
SYSTEMTIME FileTime(const SectionValues& values, long long number)
{
    SYSTEMTIME time{};
    for (size_t k = 0; k < kFileKeys.size(); ++k) {
        const CAlarmValue& key = kFileKeys[k];
        if (key.field->kind != AlarmFieldKind::NextTime)
            continue;
        long long stored = KeyNumber(values, k);
        if (key.part->field == &SYSTEMTIME::wYear)
            stored = ClampLogged(stored, kFirstCountYear, kLastCountYear, number, key.name);
        time.*key.part->field = TimeFieldFromStored(*key.part, stored, time);
    }
    time.wDayOfWeek = static_cast<WORD>(ComputeDayOfWeek(time));
    return time;
}

// The alarm of one section; every field is taken, from its key or its key's default.
std::unique_ptr<CAlarm> MakeAlarm(const SectionValues& values, long long number, const SYSTEMTIME& now)
{
    // The time first: a clamped year is logged before a clamped kind.
    const SYSTEMTIME time = FileTime(values, number);
    auto alarm = std::make_unique<CAlarm>();
    CAlarm& a = *alarm;
    for (size_t k = 0; k < kFileKeys.size(); ++k) {
        const CAlarmField& field = *kFileKeys[k].field;
        switch (field.kind) {
        case AlarmFieldKind::Text:
            a.*field.text = KeyText(values, k);
            break;
        case AlarmFieldKind::Flag:
            a.*field.flag = KeyNumber(values, k) != 0;
            break;
        case AlarmFieldKind::Number:
            // Any number is kept, but in the 32 bits that it is stored in.
            a.*field.number =
                static_cast<int>(ClampLogged(KeyNumber(values, k), INT_MIN, INT_MAX, number, field.name));
            break;
        case AlarmFieldKind::Colour:
            a.*field.colour = ToRgb(static_cast<unsigned long long>(KeyNumber(values, k)));
            break;
        case AlarmFieldKind::NextTime:
        case AlarmFieldKind::FirstDate:
            break;
        }
    }
    a.m_stDateTime = time;
    a.m_stDateFirst = time;
    if (a.m_nAlarmType != ALARM_SINGLE)
        AdvanceRecurrence(a.m_nAlarmType, a.m_stDateTime, now);
    return alarm;
}

void ShowFileBox(const wchar_t* english) { AppMessageBox(TranslateText(english), MB_OK); }

} // namespace

BOOL CFileWriteAccess::Write(HANDLE file, const void* data, DWORD size, DWORD* written)
{
    return WriteFile(file, data, size, written, nullptr);
}

BOOL CFileWriteAccess::Flush(HANDLE file) { return FlushFileBuffers(file); }

BOOL CFileWriteAccess::Move(const wchar_t* from, const wchar_t* to, DWORD flags) { return MoveFileExW(from, to, flags); }

void SetFileWriteAccess(CFileWriteAccess* access) { g_access = access ? access : &g_realAccess; }

std::wstring BuildAlarmFileText(const CAlarmList& list)
{
    std::wstring text = L"\xFEFF[";
    text += kInfoSection;
    text += L"]\r\nFileVersion=" + std::to_wstring(kFileVersion) + L"\r\nAlarmCount=" +
            std::to_wstring(list.GetCount()) + L"\r\n";
    for (size_t i = 0; i < list.GetCount(); ++i)
        AppendAlarm(text, *list.GetAt(i), i + 1);
    return text;
}

FileReplaceResult ReplaceFileWithText(const std::wstring& path, const std::wstring& text)
{
    std::wstring target;
    if (!MakeLongPath(path.c_str(), target))
        return FileReplaceResult::NotWritten;
    std::wstring temporary;
    HANDLE file = CreateTemporaryFile(target, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return FileReplaceResult::NotWritten;

    CFileWriteAccess& access = *g_access.load();
    bool written = WriteAll(access, file, reinterpret_cast<const BYTE*>(text.data()), text.size() * sizeof(wchar_t)) &&
                   access.Flush(file);
    written = CloseHandle(file) && written;
    if (!written) {
        DeleteFileW(temporary.c_str());
        return FileReplaceResult::NotWritten;
    }
    if (!access.Move(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return FileReplaceResult::NotReplaced;
    }
    return FileReplaceResult::Replaced;
}

CAlarmFileInfo ReadAlarmFileInfo(const std::wstring& path)
{
    auto read = [&](const wchar_t* key) {
        wchar_t buffer[64] = {};
        GetPrivateProfileStringW(kInfoSection, key, L"", buffer, 64, path.c_str());
        return ParseNumber(buffer);
    };
    return CAlarmFileInfo{read(L"FileVersion"), read(L"AlarmCount")};
}

std::vector<std::unique_ptr<CAlarm>> ReadAlarmSections(const std::wstring& path, long long count,
                                                       const SYSTEMTIME& now)
{
    std::vector<std::unique_ptr<CAlarm>> alarms;
    if (count <= 0)
        return alarms;
    // Only the sections that are there: the count alone may claim any number.
    for (long long number : ListAlarmSections(path)) {
        if (number > count)
            break;
        const SectionValues values = ReadSection(path, kSectionPrefix + std::to_wstring(number));
        alarms.push_back(MakeAlarm(values, number, now));
    }
    return alarms;
}

std::wstring FormatImportSummary(const CAlarmImport& import)
{
    std::wstring text;
    if (import.present > 0) {
        text = FormatTranslated(L"%i alarms are already in the list.", import.present) + L"\n";
    }
    if (import.added == 0) {
        text += L"\n" + TranslateText(L"No alarms were added to existing alarms.");
    } else {
        text += FormatTranslated(L"Added: %i alarm(s).", import.added);
    }
    return text;
}

void ShowImportSummary(const CAlarmImport& import) { AppMessageBox(FormatImportSummary(import), MB_ICONINFORMATION); }

bool CAlarmList::SaveToFile(const std::wstring& path) const
{
    FileReplaceResult result = FileReplaceResult::NotWritten;
    {
        CWaitWindow wait;
        wait.m_ptCenter = GetMainWindowCenter();
        wait.Show();
        try {
            result = ReplaceFileWithText(path, BuildAlarmFileText(*this));
        } catch (const std::bad_alloc&) {
            result = FileReplaceResult::NotWritten;
        }
    }
    if (result == FileReplaceResult::NotReplaced) {
        AppMessageBox(FormatTranslated(L"Can not overwrite file: \"%s\".", path.c_str()), MB_OK);
    }
    return result == FileReplaceResult::Replaced;
}

bool CAlarmList::AddFromFile(const std::wstring& path, CAlarmImport& import, const std::set<int>& taken)
{
    import = CAlarmImport{};
    const CAlarmFileInfo info = ReadAlarmFileInfo(path);
    if (info.version == 0) {
        ShowFileBox(L"Alarms file format is invalid.");
        return false;
    }
    if (info.count == 0) {
        ShowFileBox(L"No alarms were found in file.");
        return false;
    }

    std::vector<std::unique_ptr<CAlarm>> read;
    try {
        CWaitWindow wait;
        wait.m_ptCenter = GetMainWindowCenter();
        wait.Show();
        SYSTEMTIME now;
        GetCurrentLocalTime(now);
        read = ReadAlarmSections(path, info.count, now);
    } catch (const std::bad_alloc&) {
        return false;
    }

    // All or nothing: the list changes only once everything is read.
    std::vector<std::unique_ptr<CAlarm>> added;
    for (auto& alarm : read) {
        auto same = [&](const auto& other) { return *other == *alarm; };
        if (std::any_of(m_alarms.begin(), m_alarms.end(), same) || std::any_of(added.begin(), added.end(), same))
            ++import.present;
        else
            added.push_back(std::move(alarm));
    }
    m_alarms.reserve(m_alarms.size() + added.size());
    for (auto& alarm : added)
        Add(std::move(alarm), taken);
    import.added = static_cast<int>(added.size());
    return true;
}
