// Every item of every menu fits its menu in every shipped language: each menu
// is opened as the program opens it, so its texts are translated by the
// program itself, and each text is measured where the open menu draws it.

#include "MainWindowSupport.h"
#include "ProgramRunSupport.h"
#include "ShippedLanguages.h"

#include "alarms/UpdateHints.h"
#include "app/LanguageSwitch.h"
#include "core/Paths.h"
#include "framework/CommandImages.h"
#include "res/resource.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using apptest::ShippedLanguage;

namespace {

// The first and last columns that something is drawn in; -1 for none.
struct InkSpan {
    int left = -1;
    int right = -1;
};

// A 32-bit bitmap to draw into, and where in it something stands out from
// the background.
class CInkBitmap {
public:
    explicit CInkBitmap(SIZE size) : m_size(size)
    {
        BYTE* bits = nullptr;
        m_bitmap = CreatePremultipliedBitmap(size, &bits);
        m_bits = reinterpret_cast<const DWORD*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~CInkBitmap()
    {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    CInkBitmap(const CInkBitmap&) = delete;
    CInkBitmap& operator=(const CInkBitmap&) = delete;

    HDC Dc() const { return m_dc; }
    bool IsValid() const { return m_bits != nullptr; }

    // The columns of the rectangle that hold more than the colour at its right end.
    InkSpan Ink(const RECT& rc) const
    {
        const RECT area{std::max(rc.left, 0L), std::max(rc.top, 0L), std::min<LONG>(rc.right, m_size.cx),
                        std::min<LONG>(rc.bottom, m_size.cy)};
        if (!m_bits || area.right <= area.left || area.bottom <= area.top)
            return {};
        GdiFlush();
        const DWORD back = At(area.right - 1, (area.top + area.bottom) / 2);
        InkSpan ink;
        for (int x = area.left; x < area.right; ++x) {
            for (int y = area.top; y < area.bottom; ++y) {
                if (Differs(At(x, y), back)) {
                    if (ink.left < 0)
                        ink.left = x;
                    ink.right = x;
                    break;
                }
            }
        }
        return ink;
    }

    // The darkest colour in the rectangle: the text's own where text is drawn.
    COLORREF Darkest(const RECT& rc) const
    {
        DWORD darkest = 0xFFFFFF;
        auto sum = [](DWORD c) { return (c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255); };
        GdiFlush();
        for (LONG y = std::max(rc.top, 0L); y < std::min<LONG>(rc.bottom, m_size.cy); ++y)
            for (LONG x = std::max(rc.left, 0L); x < std::min<LONG>(rc.right, m_size.cx); ++x)
                if (sum(At(x, y)) < sum(darkest))
                    darkest = At(x, y);
        return RGB((darkest >> 16) & 255, (darkest >> 8) & 255, darkest & 255);
    }

private:
    DWORD At(int x, int y) const { return m_bits[y * m_size.cx + x] & 0xFFFFFF; }
    // Plainly visible: the faint edge of a smoothed letter is not counted.
    static bool Differs(DWORD a, DWORD b)
    {
        int sum = 0;
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
        return sum > 96;
    }

    SIZE m_size;
    HBITMAP m_bitmap = nullptr;
    const DWORD* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

// A popup menu is measured in a drawing of its own, made while it is open
// (WM_PRINTCLIENT). The frame's command pictures are drawn apart, on a
// canvas of their own, so that all an item's row shows in the drawing is its
// text and the marks the system draws.
CInkBitmap* g_pictureCanvas = nullptr;

LRESULT CALLBACK DrawMenuPicturesApart(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (msg == WM_DRAWITEM && g_pictureCanvas && item && item->CtlType == ODT_MENU) {
        DRAWITEMSTRUCT apart = *item;
        LPtoDP(item->hDC, reinterpret_cast<POINT*>(&apart.rcItem), 2);
        apart.hDC = g_pictureCanvas->Dc();
        return DefSubclassProc(hwnd, msg, wParam, reinterpret_cast<LPARAM>(&apart));
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// Texts in the menu font, drawn as the system's menus draw them.
class CMenuFont {
public:
    CMenuFont()
    {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        m_font = CreateFontIndirectW(&metrics.lfMenuFont);
        m_old = SelectObject(m_canvas.Dc(), m_font);
        SetBkMode(m_canvas.Dc(), TRANSPARENT);
    }
    ~CMenuFont()
    {
        SelectObject(m_canvas.Dc(), m_old);
        DeleteObject(m_font);
    }
    CMenuFont(const CMenuFont&) = delete;
    CMenuFont& operator=(const CMenuFont&) = delete;

    struct Text {
        int advance = 0;
        InkSpan ink; // from the point the text is drawn at
    };
    // "&" marks a mnemonic.
    Text Measure(const std::wstring& text, COLORREF color) const
    {
        HDC dc = m_canvas.Dc();
        const UINT format = DT_SINGLELINE;
        RECT size{};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &size, format | DT_CALCRECT);
        const RECT all{0, 0, size.right + 2 * kMargin, size.bottom + 2};
        FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
        SetTextColor(dc, color);
        RECT at{kMargin, 1, kMargin + size.right, 1 + size.bottom};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, format);
        Text result;
        result.advance = size.right;
        result.ink = m_canvas.Ink(all);
        if (result.ink.left >= 0)
            result.ink = {result.ink.left - kMargin, result.ink.right - kMargin};
        return result;
    }

private:
    static constexpr int kMargin = 8;
    CInkBitmap m_canvas{SIZE{2048, 128}};
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
};

struct MenuItem {
    std::wstring caption, shortcut;
    UINT id = 0;
    RECT rc{}; // in the menu window
    bool marked = false; // a check mark or a bitmap of its own stands before the text
    InkSpan ink;
    COLORREF color = 0; // of its text
};

// The caption's letters alone: "&&" stands for "&", and a single "&" for nothing.
std::wstring WithoutMnemonic(const std::wstring& caption)
{
    std::wstring letters;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && ++i == caption.size())
            break;
        letters += caption[i];
    }
    return letters;
}

std::vector<MenuItem> ReadItems(HMENU menu, HWND window)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_CHECKMARKS;
        info.dwTypeData = text;
        info.cch = 256;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
            continue;
        MenuItem item;
        const std::wstring all = text;
        const size_t tab = all.find(L'\t');
        item.caption = all.substr(0, tab);
        if (tab != std::wstring::npos)
            item.shortcut = all.substr(tab + 1);
        item.id = info.wID;
        item.marked = (info.fState & MFS_CHECKED) || info.hbmpChecked || info.hbmpUnchecked;
        GetMenuItemRect(window, menu, static_cast<UINT>(i), &item.rc);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&item.rc), 2);
        items.push_back(item);
    }
    return items;
}

// Opens the menus one by one and measures each while it is open.
class CMenuWalk {
public:
    explicit CMenuWalk(std::wstring language) : m_language(std::move(language)) {}

    // Runs open, which tracks a popup menu of this thread; the menu is
    // measured and closed.
    void Popup(const std::wstring& name, const std::function<void()>& open)
    {
        m_name = name;
        m_bMeasured = false;
        s_walk = this;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, OnTimer);
        open();
        KillTimer(nullptr, timer);
        s_walk = nullptr;
        if (!m_bMeasured)
            m_misfits.push_back(m_language + L", " + name + L": the menu did not open");
    }

    // The items of a menu bar are as wide as their texts.
    void MenuBar(HWND frame)
    {
        HMENU bar = GetMenu(frame);
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(bar, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            RECT rc{};
            GetMenuItemRect(frame, bar, static_cast<UINT>(i), &rc);
            Fits(L"menu bar", text, m_font.Measure(text, 0).advance, rc.right - rc.left);
        }
    }

    std::vector<std::wstring> m_misfits;
    int m_measured = 0;
    int m_menus = 0;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND window = FindWindowW(L"#32768", nullptr);
        if (!s_walk || !window || !IsWindowVisible(window) ||
            GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
            return;
        if (HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)))
            s_walk->Measure(menu, window);
        EndMenu();
    }

    // The texts of a popup begin at one column, which the items without a
    // mark show. From there each item's caption, a space and its shortcut
    // must be drawn whole, and a command picture must end before its letters.
    void Measure(HMENU menu, HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        CInkBitmap drawn(SIZE{client.right, client.bottom});
        CInkBitmap pictures(SIZE{client.right, client.bottom});
        if (!drawn.IsValid() || !pictures.IsValid())
            return;
        FillRect(pictures.Dc(), &client, GetSysColorBrush(COLOR_MENU));
        g_pictureCanvas = &pictures;
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.Dc()), PRF_CLIENT);
        g_pictureCanvas = nullptr;
        m_bMeasured = true;
        ++m_menus;

        std::vector<MenuItem> items = ReadItems(menu, window);
        int textColumn = INT_MAX;
        for (MenuItem& item : items) {
            item.ink = drawn.Ink(item.rc);
            item.color = drawn.Darkest(item.rc);
            const CMenuFont::Text caption = m_font.Measure(item.caption, item.color);
            if (!item.marked && item.ink.left >= 0 && caption.ink.left >= 0)
                textColumn = std::min(textColumn, item.ink.left - caption.ink.left);
        }
        if (textColumn == INT_MAX) {
            m_misfits.push_back(m_language + L", " + m_name + L": no item shows where the texts begin");
            return;
        }
        const int space = m_font.Measure(L" ", 0).advance;
        for (const MenuItem& item : items) {
            const CMenuFont::Text caption = m_font.Measure(item.caption, item.color);
            int end = caption.ink.right;
            if (!item.shortcut.empty())
                end = caption.advance + space + m_font.Measure(item.shortcut, item.color).ink.right;
            const std::wstring text = item.caption + (item.shortcut.empty() ? L"" : L"\t" + item.shortcut);
            // A pixel of leeway: the faint edge of a letter may fall either way.
            Fits(m_name, text, end, item.ink.right + 1 - textColumn);
            // The underline of a mnemonic may run under the picture, and the
            // faint edges of the picture and the first letter may share a
            // column; no letter may stand in the picture.
            const InkSpan picture = pictures.Ink(item.rc);
            const int letters = textColumn + m_font.Measure(WithoutMnemonic(item.caption), item.color).ink.left;
            if (picture.left >= 0 && picture.right > letters)
                m_misfits.push_back(m_language + L", " + m_name + L" \"" + text + L"\": its picture reaches " +
                                    std::to_wstring(picture.right) + L" px, its letters begin at " +
                                    std::to_wstring(letters));
        }
    }

    void Fits(const std::wstring& menu, const std::wstring& text, int needs, int has)
    {
        ++m_measured;
        if (needs > has)
            m_misfits.push_back(m_language + L", " + menu + L" \"" + text + L"\": needs " + std::to_wstring(needs) +
                                L" px, has " + std::to_wstring(has));
    }

    static inline CMenuWalk* s_walk = nullptr;
    std::wstring m_language;
    std::wstring m_name;
    bool m_bMeasured = false;
    CMenuFont m_font;
};

class MenuTexts : public apptest::ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        CopyShippedLanguages(m_languages, m_shipped);
    }

    testutil::CScratchFolder m_languages;
    std::vector<ShippedLanguage> m_shipped;
};

// Every item of every menu, its text and its shortcut, has room in the menu
// that shows it: the main window's menu bar and its popups, the list's
// context menu and the clock's menu, in every language the program ships.
TEST_F(MenuTexts, EveryItemFitsItsMenuInEveryShippedLanguage)
{
    std::vector<std::wstring> misfits;
    RunProgram(
        [&] {
            using apptest::Frame;
            Frame()->OnShowMainWindow();
            HWND frame = Frame()->GetHwnd();
            // Unchecked, the View menu's one item shows where its text begins.
            SendMessageW(frame, WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
            SetWindowSubclass(frame, DrawMenuPicturesApart, 1, 0);
            for (const ShippedLanguage& language : m_shipped) {
                // As the Options dialog switches it, so that the open windows follow.
                LanguagePairs pairs;
                ReadLanguage(m_languages, language, pairs);
                EXPECT_TRUE(ApplyLanguageSwitch(theApp.m_language, language.id, pairs, [](int previous) {
                    theApp.SetAppName();
                    theApp.UpdateAllViews(nullptr, HINT_LANGUAGE_CHANGED, previous);
                }));
                CMenuWalk walk(language.name);
                walk.MenuBar(frame);
                HMENU bar = GetMenu(frame);
                for (int i = 0; i < GetMenuItemCount(bar); ++i) {
                    wchar_t name[128] = {};
                    GetMenuStringW(bar, static_cast<UINT>(i), name, 128, MF_BYPOSITION);
                    walk.Popup(name, [&] {
                        Frame()->GetCommandBars()->TrackPopupMenu(GetSubMenu(bar, i), TPM_RIGHTBUTTON, 300, 200);
                    });
                }
                walk.Popup(L"list's context menu", [] { apptest::View()->ShowContextMenu(300, 200); });
                walk.Popup(L"clock's menu", [] { theApp.m_wndClock.ShowContextMenu(300, 200); });
                EXPECT_EQ(walk.m_menus, GetMenuItemCount(bar) + 2) << WideToUtf8(language.name.c_str());
                EXPECT_GT(walk.m_measured, 50) << WideToUtf8(language.name.c_str());
                misfits.insert(misfits.end(), walk.m_misfits.begin(), walk.m_misfits.end());
            }
            RemoveWindowSubclass(frame, DrawMenuPicturesApart, 1);
            PostExit();
        },
        30000);
    EXPECT_FALSE(m_bExpired);
    for (const std::wstring& misfit : misfits)
        ADD_FAILURE() << WideToUtf8(misfit.c_str());
}

} // namespace
