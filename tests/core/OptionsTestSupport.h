#pragma once
// A scratch settings key with the screen held at a known size and DPI.

#include "common/ScratchKey.h"
#include "framework/Dpi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class OptionsRegistryTest : public testing::Test {
protected:
    OptionsRegistryTest()
    {
        SetDpiOverride(96, 96);
        SetScreenSizeOverride(1920, 1080);
    }
    ~OptionsRegistryTest() override
    {
        SetDpiOverride(0, 0);
        SetScreenSizeOverride(0, 0);
    }

    bool Store(const wchar_t* name, DWORD value) const { return m_key.SetDword(L"Options", name, value); }
    bool StoreText(const wchar_t* name, const std::wstring& text) const
    {
        return m_key.SetRawValue(L"Options", name, REG_SZ, text.c_str(),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    bool StoreBytes(const wchar_t* name, const void* data, DWORD size) const
    {
        return m_key.SetRawValue(L"Options", name, REG_BINARY, data, size);
    }
    // Three bytes of REG_BINARY under each name: a wrong type for every value, a wrong length for a float.
    void StoreWrongTypes(const std::vector<std::wstring>& names) const
    {
        const BYTE junk[3] = {1, 2, 3};
        for (const std::wstring& name : names)
            ASSERT_TRUE(StoreBytes(name.c_str(), junk, sizeof(junk)));
    }

    testutil::CScratchProfile m_key;
};
