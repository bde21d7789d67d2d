// Every text of every dialog fits its control in every shipped language. Each
// dialog is opened as the program opens it, so its texts are translated and
// filled in by the program itself, and each text is measured with its
// control's own font where the control draws it.

#include "OptionsDialogSupport.h"
#include "ShippedLanguages.h"

#include "alarms/DlgAlarmProperties.h"
#include "alarms/DlgMessage.h"
#include "app/DlgAbout.h"
#include "app/DlgOptions.h"
#include "core/Paths.h"
#include "framework/ColorButton.h"
#include "res/resource.h"
#include "AppTestResource.h"

#include "common/TestFiles.h"
#include "common/TestTime.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using apptest::DialogTest;
using apptest::ShippedLanguage;

namespace {

// Wine draws in substitutes of the dialog fonts, whose widths differ a little
// from Windows' own: a text must leave this much of its control free.
int Slack(int textWidth) { return std::max(4, (textWidth + 19) / 20); }

// The name is cut at 63 characters. The names compared below are much shorter.
std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The buffer holds the reported length plus the terminator. It is then cut to the count
// GetWindowTextW actually copied, which can be shorter than the reported length.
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
    // A null WM_GETFONT result means the control draws in the system font, so DEFAULT_GUI_FONT
    // stands in for it. The metrics are read after the font is selected, so they describe the
    // control's font.
    explicit CControlText(HWND control) : m_control(control), m_dc(GetDC(control))
    {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        m_oldFont = SelectObject(m_dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        GetTextMetricsW(m_dc, &m_metrics);
    }
    // The old font goes back into the DC before the DC is released, so the DC is not given back
    // with the control's font still selected.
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
        // With width 0 and DT_SINGLELINE, DT_CALCRECT widens the right edge to the text's width.
        // With DT_WORDBREAK the width stays unless one word is wider than it, and then the right
        // edge grows past it; Static uses this to catch words that cannot break.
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
    // Starts from the system's check mark width and takes the themed box's width instead when that
    // is larger.
    int box = GetSystemMetrics(SM_CXMENUCHECK);
    if (HTHEME theme = OpenThemeData(button, L"BUTTON")) {
        SIZE size{};
        if (SUCCEEDED(GetThemePartSize(theme, measure.Dc(), BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_DRAW, &size)))
            box = std::max<int>(box, size.cx);
        CloseThemeData(theme);
    }
    // The gap is half the width of a "0", but at least 3 px. For example, a 7 px "0" gives max(3,
    // 3) = 3.
    return box + std::max<int>(3, measure.Line(L"0").cx / 2);
}

// The dialog whose template made the window, or null.
const CDialogBase* DialogOf(HWND hwnd)
{
    // The cast yields null for a window that is not wrapped by a CDialogBase, which is the case
    // for plain controls.
    return dynamic_cast<const CDialogBase*>(CWindow::FromHandle(hwnd));
}

class CTextWalk {
public:
    explicit CTextWalk(std::wstring language) : m_language(std::move(language)) {}

    // Every text of the dialog and of the pages it holds.
    void Dialog(HWND dialog)
    {
        // EnumChildWindows reaches grandchildren too, so pages held inside the dialog are noted
        // and their controls walked as well.
        Note(dialog);
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM self) -> BOOL {
                // The walk reaches the callback through the LPARAM. Returning TRUE keeps the
                // enumeration going over every child.
                reinterpret_cast<CTextWalk*>(self)->Control(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }

    // Holds the template ids of every dialog or page met. The test compares them with the
    // program's own templates.
    std::set<UINT> m_templates;
    // One line per text that does not fit. They are reported only after every language is done.
    std::vector<std::wstring> m_misfits;
    // Counts each measurement made, so a walk that reached hardly any control can be caught.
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
        // Only text statics are measured. Icons, bitmaps, frames and owner-drawn statics return
        // here.
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            return;
        // The alarm's name in its message window is the user's own text.
        if (GetDlgCtrlID(control) == IDC_MESSAGE_NAME && IsMessageWindow(GetParent(control)))
            return;
        const std::wstring text = TextOf(control);
        if (text.empty())
            return;
        // Without SS_NOPREFIX the static hides "&" and underlines the next letter, so the measure
        // must drop it too.
        const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        CControlText measure(control);
        const RECT rc = ClientRect(control);
        // "Wg" gives a line height that takes in both ascenders and descenders.
        const int lineHeight = measure.Line(L"Wg", prefix).cy;
        // With a 13 px line, a wrapping static 26 px tall is measured as wrapped lines. At 25 px
        // it counts as one line and is checked against its width alone.
        const bool multiLine = type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE && rc.bottom >= 2 * lineHeight;
        if (!multiLine) {
            Fits(control, L"static", text, measure.Line(text, prefix).cx, Width(rc));
            return;
        }
        const SIZE line = measure.Line(text, prefix);
        // The slack comes from the unbroken width. A 200 px line takes max(4, 219/20) = 10 px from
        // the room.
        const int room = Width(rc) - Slack(line.cx);
        const SIZE wrapped = measure.Wrapped(text, room, DT_WORDBREAK | prefix);
        ++m_measured;
        // Too wide means a single word cannot break inside the room. Too tall means the lines
        // overflow the control.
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
            // The text is measured against the rectangle PushButtonContentRect gives for the
            // normal state, not against the whole button.
            Fits(control, L"button", text, width, Width(PushButtonContentRect(control, measure.Dc(), PBS_NORMAL)));
            break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            // The box and its gap stand left of the text, so they come off the client width.
            Fits(control, L"check box", text, width, Width(ClientRect(control)) - BoxWidth(control, measure));
            break;
        case BS_GROUPBOX:
            // The frame's caption stands a little in from either corner.
            Fits(control, L"group box", text, width, Width(ClientRect(control)) - 2 * measure.Metrics().tmAveCharWidth);
            break;
        case BS_OWNERDRAW:
            // Only a CColorButton reports where its caption goes. Any other owner-drawn button is
            // always recorded as a misfit, so it cannot pass unmeasured.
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
        // CBS_DROPDOWNLIST is the two lower bits together, so masking and comparing keeps exactly
        // the drop-down lists. Simple and drop-down combos have an edit field and are skipped.
        const LONG kinds = CBS_SIMPLE | CBS_DROPDOWN | CBS_DROPDOWNLIST;
        if ((GetWindowLongW(combo, GWL_STYLE) & kinds) != CBS_DROPDOWNLIST)
            return;
        CControlText measure(combo);
        // For example, a 150 px list with a 17 px arrow and 2 px edges leaves 150 − 17 − 4 − 4 =
        // 125 px for the item.
        const int room = Width(ClientRect(combo)) - GetSystemMetrics(SM_CXVSCROLL) - 2 * GetSystemMetrics(SM_CXEDGE) - 4;
        const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // The buffer holds the item's length plus the terminator. It is then cut to the length
            // CB_GETLBTEXT returns.
            std::wstring item(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            item.resize(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            // A list item shows "&" as it is, so DT_NOPREFIX keeps it in the measure.
            Fits(combo, L"list item", item, measure.Line(item, DT_NOPREFIX).cx, room);
        }
    }

    // The tree lays its items out itself: each must end inside it.
    void TreeItems(HWND tree)
    {
        const int room = Width(ClientRect(tree));
        CControlText measure(tree);
        // Only the top level is visited: the root and its siblings, not their children.
        for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item)) {
            wchar_t text[256] = {};
            TVITEMW info{};
            info.mask = TVIF_TEXT;
            info.hItem = item;
            info.pszText = text;
            info.cchTextMax = 256;
            TreeView_GetItem(tree, &info);
            RECT rc{};
            // TRUE asks for the rectangle of the item's text only, not the whole row.
            TreeView_GetItemRect(tree, item, &rc, TRUE);
            // The item's own rectangle holds its text and the tree's padding around it.
            const int textWidth = measure.Line(text, DT_NOPREFIX).cx;
            ++m_measured;
            // For example, an item ending at 180 px whose text is 120 px wide needs max(4, 139/20)
            // = 6 px more, so the tree must be at least 186 px wide.
            if (rc.right + Slack(textWidth) > room)
                Misfit(tree, L"tree item", text,
                       L"ends at " + std::to_wstring(rc.right) + L" px (+" + std::to_wstring(Slack(textWidth)) +
                           L" slack), the tree is " + std::to_wstring(room) + L" px wide");
        }
    }

    // For a 100 px text the slack is max(4, 119/20) = 5, so the control needs at least 105 px of
    // room.
    void Fits(HWND control, const wchar_t* kind, const std::wstring& text, int width, int room)
    {
        ++m_measured;
        if (width + Slack(width) > room)
            Misfit(control, kind, text,
                   L"needs " + std::to_wstring(width) + L" + " + std::to_wstring(Slack(width)) + L" px, has " +
                       std::to_wstring(room));
    }

    // The dialog named is the control's parent, which for a control on a page is that page. A
    // parent that is not a dialog shows as 0.
    void Misfit(HWND control, const wchar_t* kind, const std::wstring& text, const std::wstring& what)
    {
        HWND parent = GetParent(control);
        const CDialogBase* dialog = DialogOf(parent);
        m_misfits.push_back(m_language + L", dialog " + std::to_wstring(dialog ? dialog->GetTemplateId() : 0) +
                            L", " + kind + L" " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + text + L"\": " +
                            what);
    }

    // This tells the message window apart from the other dialogs, so only its name field, which
    // shows the alarm's own name, is left out of the measure.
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
    // A null module means the program's own executable. Only templates with numeric ids are
    // collected; templates named by strings are ignored.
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

class DialogTexts : public DialogTest {
protected:
    // The shipped language folder, which the General page lists as well.
    void SetUp() override
    {
        // The base set-up runs first, then m_shipped is filled with the languages the test goes
        // through.
        DialogTest::SetUp();
        CopyShippedLanguages(m_languages, m_shipped);
    }

    // Opens every dialog of the program in turn and walks its texts.
    void WalkEveryDialog(CTextWalk& walk)
    {
        // The first callable opens the dialog the way the program does. The second walks the open
        // dialog, then clicks OK or Cancel in it, so the call that opened it can return before the
        // next dialog starts.
        RunWith<CDlgAbout>([] { theApp.OnAppAbout(); },
                           [&](CDlgAbout& about) {
                               walk.Dialog(about.GetHwnd());
                               Click(about.GetHwnd(), IDOK);
                           });
        RunOptions([&](CDlgOptions& options) {
            walk.Dialog(options.GetHwnd());
            Click(options.GetHwnd(), IDCANCEL);
        });

        // The alarm is given a name, a message and a date, so the properties and message windows
        // have their fields filled in.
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
    // Misfits from every language are gathered first, so one run lists all of them rather than
    // stopping at the first language that fails.
    std::vector<std::wstring> misfits;
    for (const ShippedLanguage& language : m_shipped) {
        UseLanguage(m_languages, language);
        // Each language gets a fresh walk, so its templates, count and misfits belong to it alone.
        CTextWalk walk(language.name);
        WalkEveryDialog(walk);
        // Any dialog template the program holds that is not opened here makes this fail, so a new
        // dialog cannot go unchecked.
        EXPECT_EQ(walk.m_templates, ProgramTemplates()) << "every dialog of the program is opened and walked";
        // A floor on the count, so a walk that reached few or no controls does not pass for
        // success.
        EXPECT_GT(walk.m_measured, 60) << WideToUtf8(language.name.c_str());
        misfits.insert(misfits.end(), walk.m_misfits.begin(), walk.m_misfits.end());
    }
    for (const std::wstring& misfit : misfits)
        ADD_FAILURE() << WideToUtf8(misfit.c_str());
}

} // namespace
