// Every text of every dialog fits its control, and every item of every menu
// its menu, in every shipped language. Each dialog and menu is opened as the
// program opens it, so its texts are translated and filled in by the program
// itself; a dialog's text is measured with its control's own font where the
// control draws it, a menu's where the open menu draws it.

#include "MainWindowSupport.h"
#include "OptionsDialogSupport.h"
#include "ProgramRunSupport.h"

#include "alarms/DlgAlarmProperties.h"
#include "alarms/DlgMessage.h"
#include "alarms/UpdateHints.h"
#include "app/DlgAbout.h"
#include "app/DlgOptions.h"
#include "app/LanguageSwitch.h"
#include "core/Paths.h"
#include "framework/ColorButton.h"
#include "framework/CommandImages.h"
#include "res/resource.h"
#include "AppTestResource.h"

#include "common/TestFiles.h"
#include "common/TestTime.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

using apptest::DialogTest;

namespace {

// Wine draws in substitutes of the dialog fonts, whose widths differ a little
// from Windows' own: a text must leave this much of its control free.
int Slack(int textWidth) { return std::max(4, (textWidth + 19) / 20); }

std::wstring WindowsPath(std::string unixPath)
{
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    return L"Z:" + Utf8ToWide(unixPath.c_str());
}

// A language the program ships: English (id 0), the built-in Russian (id 1),
// or a file of the shipped "lang" folder.
struct ShippedLanguage {
    std::wstring name;
    int id = 0;
    std::string key; // of the language file; empty for the built-in ones
};

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
    return text;
}

// A text in a control's font: its size as DrawTextW lays it out.
class CControlText {
public:
    explicit CControlText(HWND control) : m_control(control), m_dc(GetDC(control))
    {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        m_oldFont = SelectObject(m_dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsW(m_dc, &m_metrics);
    }
    ~CControlText()
    {
        SelectObject(m_dc, m_oldFont);
        ReleaseDC(m_control, m_dc);
    }
    CControlText(const CControlText&) = delete;
    CControlText& operator=(const CControlText&) = delete;

    // One line; "&" marks a mnemonic unless format says DT_NOPREFIX.
    SIZE Line(const std::wstring& text, UINT format = 0) const { return Wrapped(text, 0, format | DT_SINGLELINE); }
    // Broken into lines of at most width, as a static control breaks them.
    SIZE Wrapped(const std::wstring& text, int width, UINT format = DT_WORDBREAK) const
    {
        RECT rc{0, 0, width, 0};
        DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT | DT_EXPANDTABS);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }
    const TEXTMETRICW& Metrics() const { return m_metrics; }
    HDC Dc() const { return m_dc; }

private:
    HWND m_control;
    HDC m_dc;
    HGDIOBJ m_oldFont;
    TEXTMETRICW m_metrics{};
};

RECT ClientRect(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

int Width(const RECT& rc) { return rc.right - rc.left; }

// The width of a check box's or radio button's box and the gap after it.
int BoxWidth(HWND button, const CControlText& measure)
{
    int box = GetSystemMetrics(SM_CXMENUCHECK);
    if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
        SIZE size{};
        if (SUCCEEDED(GetThemePartSize(theme, measure.Dc(), BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &size)))
            box = std::max<int>(box, size.cx);
        CloseThemeData(theme);
    }
    return box + std::max<int>(3, measure.Line(L"0").cx / 2);
}

// The dialog whose template made the window, or null.
const CDialogBase* DialogOf(HWND hwnd)
{
    return dynamic_cast<const CDialogBase*>(CWindow::FromHandle(hwnd));
}

class CTextWalk {
public:
    explicit CTextWalk(std::wstring language) : m_language(std::move(language)) {}

    // Every text of the dialog and of the pages it holds.
    void Dialog(HWND dialog)
    {
        Note(dialog);
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM self) -> BOOL {
                reinterpret_cast<CTextWalk*>(self)->Control(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }

    std::set<UINT> m_templates;
    std::vector<std::wstring> m_misfits;
    int m_measured = 0;

private:
    void Note(HWND hwnd)
    {
        if (const CDialogBase* dialog = DialogOf(hwnd))
            m_templates.insert(dialog->GetTemplateId());
    }

    void Control(HWND control)
    {
        Note(control);
        const std::wstring kind = ClassOf(control);
        if (kind == L"Static")
            Static(control);
        else if (kind == L"Button")
            Button(control);
        else if (kind == L"ComboBox")
            ComboItems(control);
        else if (kind == WC_TREEVIEWW)
            TreeItems(control);
    }

    void Static(HWND control)
    {
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        const LONG type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            return;
        // The alarm's name in its message window is the user's own text.
        if (GetDlgCtrlID(control) == IDC_MESSAGE_NAME && IsMessageWindow(GetParent(control)))
            return;
        const std::wstring text = TextOf(control);
        if (text.empty())
            return;
        const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        CControlText measure(control);
        const RECT rc = ClientRect(control);
        const int lineHeight = measure.Line(L"Wg", prefix).cy;
        const bool multiLine = type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE && rc.bottom >= 2 * lineHeight;
        if (!multiLine) {
            Fits(control, L"static", text, measure.Line(text, prefix).cx, Width(rc));
            return;
        }
        const SIZE line = measure.Line(text, prefix);
        const int room = Width(rc) - Slack(line.cx);
        const SIZE wrapped = measure.Wrapped(text, room, DT_WORDBREAK | prefix);
        ++m_measured;
        if (wrapped.cx > room || wrapped.cy > rc.bottom)
            Misfit(control, L"static", text,
                   L"needs " + std::to_wstring(wrapped.cx) + L" x " + std::to_wstring(wrapped.cy) + L" px, has " +
                       std::to_wstring(room) + L" x " + std::to_wstring(rc.bottom));
    }

    void Button(HWND control)
    {
        const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        const std::wstring text = TextOf(control);
        if (text.empty())
            return;
        CControlText measure(control);
        const int width = measure.Line(text).cx;
        switch (type) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            Fits(control, L"button", text, width, Width(PushButtonContentRect(control, measure.Dc(), PBS_NORMAL)));
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            Fits(control, L"check box", text, width, Width(ClientRect(control)) - BoxWidth(control, measure));
            break;
        case BS_GROUPBOX:
            // The frame's caption stands a little in from either corner.
            Fits(control, L"group box", text, width, Width(ClientRect(control)) - 2 * measure.Metrics().tmAveCharWidth);
            break;
        case BS_OWNERDRAW:
            if (auto* color = dynamic_cast<CColorButton*>(CWindow::FromHandle(control)))
                Fits(control, L"colour button", text, width, Width(color->GetCaptionRect()));
            else
                Misfit(control, L"owner-drawn button", text, L"draws itself in a way this test does not know");
            break;
        }
    }

    // A drop-down list shows its chosen item beside the arrow.
    void ComboItems(HWND combo)
    {
        const LONG kinds = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;
        if ((GetWindowLongW(combo, GWL_STYLE) & kinds) != CBS_DROPDOWNLIST)
            return;
        CControlText measure(combo);
        const int room = Width(ClientRect(combo)) - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE) - 4;
        const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring item(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            item.resize(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            Fits(combo, L"list item", item, measure.Line(item, DT_NOPREFIX).cx, room);
        }
    }

    // The tree lays its items out itself: each must end inside it.
    void TreeItems(HWND tree)
    {
        const int room = Width(ClientRect(tree));
        CControlText measure(tree);
        for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
            wchar_t text[256] = {};
            TVITEMW info{};
            info.mask = TVIF_TEXT;
            info.hItem = item;
            info.pszText = text;
            info.cchTextMax = 256;
            TreeView_GetItem(tree, &info);
            RECT rc{};
            TreeView_GetItemRect(tree, item, &rc, TRUE);
            // The item's own rectangle holds its text and the tree's padding around it.
            const int textWidth = measure.Line(text, DT_NOPREFIX).cx;
            ++m_measured;
            if (rc.right + Slack(textWidth) > room)
                Misfit(tree, L"tree item", text,
                       L"ends at " + std::to_wstring(rc.right) + L" px (+" + std::to_wstring(Slack(textWidth)) +
                           L" slack), the tree is " + std::to_wstring(room) + L" px wide");
        }
    }

    void Fits(HWND control, const wchar_t* kind, const std::wstring& text, int width, int room)
    {
        ++m_measured;
        if (width + Slack(width) > room)
            Misfit(control, kind, text,
                   L"needs " + std::to_wstring(width) + L" + " + std::to_wstring(Slack(width)) + L" px, has " +
                       std::to_wstring(room));
    }

    void Misfit(HWND control, const wchar_t* kind, const std::wstring& text, const std::wstring& what)
    {
        HWND parent = GetParent(control);
        const CDialogBase* dialog = DialogOf(parent);
        m_misfits.push_back(m_language + L", dialog " + std::to_wstring(dialog ? dialog->GetTemplateId() : 0) +
                            L", " + kind + L" " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + text + L"\": " +
                            what);
    }

    static bool IsMessageWindow(HWND dialog)
    {
        const CDialogBase* base = DialogOf(dialog);
        return base && base->GetTemplateId() == IDD_MESSAGE;
    }

    std::wstring m_language;
};

// Every dialog template the program holds (the tests' own stand-in aside).
std::set<UINT> ProgramTemplates()
{
    std::set<UINT> ids;
    EnumResourceNamesW(
        nullptr, reinterpret_cast<LPCWSTR>(RT_DIALOG),
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            if (IS_INTRESOURCE(name))
                reinterpret_cast<std::set<UINT>*>(found)->insert(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&ids));
    ids.erase(IDD_TEST_WINDOW);
    return ids;
}

// Copies the shipped "lang" folder into the folder and names every language
// the program ships.
void CopyShippedLanguages(testutil::CScratchFolder& folder, std::vector<ShippedLanguage>& shipped)
{
    const std::wstring source = WindowsPath(std::string(TEST_DATA_DIR) + "/../../lang/");
    auto copy = [&](const std::wstring& file) {
        std::string bytes;
        if (!testutil::ReadFileBytes(source + file, bytes))
            return false;
        folder.Write(file.c_str(), bytes);
        return true;
    };
    ASSERT_TRUE(copy(L"index.txt"));
    LanguageIndex index;
    std::wstring error;
    ASSERT_TRUE(LoadLanguageIndexFrom(folder.Path(), index, error)) << WideToUtf8(error.c_str());
    shipped = {{L"English", 0, {}}, {L"Russian", 1, {}}};
    for (const auto& [key, info] : index) {
        ASSERT_TRUE(copy(Utf8ToWide(key.c_str()) + L".txt"));
        shipped.push_back({info.englishName, info.id, key});
    }
    ASSERT_GT(shipped.size(), 2u) << "the German file is shipped";
}

// The texts of the language's file in the folder; none for a built-in one.
void ReadLanguage(const testutil::CScratchFolder& folder, const ShippedLanguage& language, LanguagePairs& pairs)
{
    pairs.clear();
    std::wstring error;
    if (!language.key.empty()) {
        ASSERT_TRUE(LoadLanguageFileFrom(folder.Path(), language.key, pairs, error)) << WideToUtf8(error.c_str());
    }
}

// The application's texts in the language, its file read from the folder.
void UseLanguage(const testutil::CScratchFolder& folder, const ShippedLanguage& language)
{
    LanguagePairs pairs;
    ReadLanguage(folder, language, pairs);
    theApp.m_language = CLanguage();
    theApp.m_language.LoadDefault();
    if (!language.key.empty()) {
        ASSERT_TRUE(theApp.m_language.SetStrings(language.id, pairs));
    }
    theApp.m_language.m_nLanguage = language.id;
}

class DialogTexts : public DialogTest {
protected:
    // The shipped language folder, which the General page lists as well.
    void SetUp() override
    {
        DialogTest::SetUp();
        CopyShippedLanguages(m_languages, m_shipped);
    }

    // Opens every dialog of the program in turn and walks its texts.
    void WalkEveryDialog(CTextWalk& walk)
    {
        RunWith<CDlgAbout>([] { theApp.OnAppAbout(); },
                           [&](CDlgAbout& about) {
                               walk.Dialog(about.GetHwnd());
                               Click(about.GetHwnd(), IDOK);
                           });
        RunOptions([&](CDlgOptions& options) {
            walk.Dialog(options.GetHwnd());
            Click(options.GetHwnd(), IDCANCEL);
        });

        CAlarm alarm;
        alarm.m_strAlarmName = L"Dentist";
        alarm.m_strMessageText = L"Bring the card";
        alarm.m_stDateTime = testutil::MakeTime(2031, 5, 6, 14, 30, 0);
        alarm.m_stDateFirst = alarm.m_stDateTime;
        RunWith<CDlgAlarmProperties>(
            [&] {
                CDlgAlarmProperties properties;
                properties.m_alarm = alarm;
                properties.DoModal(nullptr);
            },
            [&](CDlgAlarmProperties& properties) {
                walk.Dialog(properties.GetHwnd());
                Click(properties.GetHwnd(), IDCANCEL);
            });
        RunWith<CDlgMessage>(
            [&] {
                CDlgMessage message(alarm);
                message.DoModal(nullptr);
            },
            [&](CDlgMessage& message) {
                walk.Dialog(message.GetHwnd());
                Click(message.GetHwnd(), IDCANCEL);
            });
    }

    std::vector<ShippedLanguage> m_shipped;
};

TEST_F(DialogTexts, EveryTextFitsItsControlInEveryShippedLanguage)
{
    std::vector<std::wstring> misfits;
    for (const ShippedLanguage& language : m_shipped) {
        UseLanguage(m_languages, language);
        CTextWalk walk(language.name);
        WalkEveryDialog(walk);
        EXPECT_EQ(walk.m_templates, ProgramTemplates()) << "every dialog of the program is opened and walked";
        EXPECT_GT(walk.m_measured, 60) << WideToUtf8(language.name.c_str());
        misfits.insert(misfits.end(), walk.m_misfits.begin(), walk.m_misfits.end());
    }
    for (const std::wstring& misfit : misfits)
        ADD_FAILURE() << WideToUtf8(misfit.c_str());
}

// ---------------------------------------------------------------- menus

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
