#pragma once
// The option objects: each loads its values from the section "Options" of the
// program's profile and saves them back.

#include <string>
#include <vector>

struct COptionValue;

inline constexpr const wchar_t* kOptionsSection = L"Options";

class COptions {
public:
    virtual void Load() = 0;
    virtual void Save() = 0;

    // Names of the stored values that the last Load refused (wrong type or out of
    // range); each kept the value it had, so the caller can log them.
    const std::vector<std::wstring>& RejectedValues() const { return m_rejected; }

protected:
    COptions() = default;
    ~COptions() = default;

    std::vector<std::wstring> m_rejected;
};

// Two list settings, the recover-defaults flag and copies of the clock's place and size.
class COptionsOther : public COptions {
public:
    void Load() override;
    void Save() override;

    int LastOpenedFrameIndex = 0;
    bool AllowMixedGroups = false;
    bool ViewChannelsDeferredPreview = false;
    // Set by "Recover Default Settings"; never stored.
    bool m_bRecoverDefaults = false;
    int PosX = 0;
    int PosY = 0;
    int SizeRoundWndPixels = 0;

private:
    // The stored values in the order they are read and written.
    std::vector<COptionValue> Values();
};

// Stores nothing; loaded and saved with the others.
class COptionsGeneral : public COptions {
public:
    void Load() override {}
    void Save() override {}
};
