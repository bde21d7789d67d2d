#pragma once
// Records, in order, the registry values this test program writes and asks for,
// by redirecting its own imports of RegSetValueExW and RegQueryValueExW while the
// log lives. Registry enumeration cannot show this: Wine keeps a key's values sorted.

#include <windows.h>

#include <string>
#include <vector>

namespace testutil {

class CRegistryCallLog {
public:
    CRegistryCallLog();
    ~CRegistryCallLog();
    CRegistryCallLog(const CRegistryCallLog&) = delete;
    CRegistryCallLog& operator=(const CRegistryCallLog&) = delete;

    // Each write in the notation of a .reg file: name=dword:0000002a, name="text",
    // name=hex:7f,a4,88,3c; any other type or a text without its one terminator
    // as name=hex(<type>):<bytes>.
    const std::vector<std::wstring>& Writes() const { return m_writes; }
    // Names asked for, one entry for the calls of one read (size, then data).
    const std::vector<std::wstring>& Reads() const { return m_reads; }
    void Clear()
    {
        m_writes.clear();
        m_reads.clear();
    }

    void AddWrite(const wchar_t* name, DWORD type, const BYTE* data, DWORD size);
    void AddRead(const wchar_t* name);

private:
    std::vector<std::wstring> m_writes;
    std::vector<std::wstring> m_reads;
};

} // namespace testutil
