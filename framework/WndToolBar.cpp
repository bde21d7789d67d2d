/*
 * Builds a toolbar control from a list of command ids and mirrors each button in m_controls, which
 * also holds the child windows supplied by a factory. SetButtons rebuilds both from the ids, with
 * 0 marking a group break, and LoadToolBar reads those ids from a toolbar resource. Changes
 * reported by m_controls update the button text. Hosted windows sit over separators and are
 * re-placed after each layout change. UpdateCommandStates asks the frame for enable and check
 * states, and WindowProc passes the hosted windows' messages on to the toolbar's parent.
 */
#include "framework/WndToolBar.h"

#include "framework/CommandImages.h"
#include "framework/FrameBase.h"

#include <vector>

namespace {

std::wstring LoadResourceString(UINT id)
{
    const wchar_t* text = nullptr;
    // A buffer length of 0 makes LoadStringW return a read-only pointer into the resource, which
    // is not null-terminated; that is why the string is built from the returned length.
    int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

} // namespace

CWndToolBar::~CWndToolBar()
{
    // The callback is detached first, so destroying the window or the lists cannot call back into
    // a half-destroyed object.
    m_controls.SetChangeObserver(nullptr);
    // The window goes first: it must not draw from lists that are gone.
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyWindow();
    if (m_hImages)
        ImageList_Destroy(m_hImages);
}

bool CWndToolBar::CreateToolBar(HWND parent, UINT id, DWORD style)
{
    // CCS_NORESIZE and CCS_NOPARENTALIGN leave the toolbar's size and position to the caller, who
    // can use GetIdealHeight.
    style |= TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
    if (!Create(0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0, parent, id))
        return false;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Buttons show only their image; the text they carry is their tooltip.
    SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    // Registered only once the window exists; control changes made before this point are not
    // mirrored.
    m_controls.SetChangeObserver([this](size_t index, CBarControl& control) { OnControlChanged(index, control); });
    return true;
}

bool CWndToolBar::LoadToolBar(UINT resourceId, HINSTANCE instance)
{
    if (!instance)
        instance = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(241)); // RT_TOOLBAR
    HGLOBAL data = info ? LoadResource(instance, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    DWORD size = info ? SizeofResource(instance, info) : 0;
    std::vector<UINT> ids;
    if (!bytes || !ParseToolBarResource(bytes, size, ids))
        return false;
    return SetButtons(ids.data(), ids.size());
}

bool ParseToolBarResource(const void* data, size_t size, std::vector<UINT>& ids)
{
    ids.clear();
    if (!data)
        return false;
    // Microsoft's rc: 16-bit version 1, bitmap width, height, count, then the ids.
    const auto* words = static_cast<const WORD*>(data);
    // Example: 3 ids make 8 + 3*2 = 14 bytes. The size must match exactly, so extra or short data
    // falls through to the next layout.
    if (size >= 8 && words[0] == 1 && size == 8 + static_cast<size_t>(words[3]) * sizeof(WORD)) {
        ids.assign(words + 4, words + 4 + words[3]);
        return true;
    }
    // windres: 32-bit width, height, count, then 32-bit ids.
    const auto* dwords = static_cast<const DWORD*>(data);
    // Tried only when the first layout did not match; 3 ids here make 12 + 3*4 = 24 bytes, again
    // matched exactly.
    if (size >= 12 && size == 12 + static_cast<size_t>(dwords[2]) * sizeof(DWORD)) {
        ids.assign(dwords + 3, dwords + 3 + dwords[2]);
        return true;
    }
    return false;
}

bool CWndToolBar::SetButtons(const UINT* ids, size_t count)
{
    if (!m_hWnd)
        return false;
    // Old buttons are deleted from the front, one at a time, before m_controls is emptied.
    while (SendMessage(TB_BUTTONCOUNT, 0, 0) > 0)
        SendMessage(TB_DELETEBUTTON, 0, 0);
    m_controls.RemoveAll();

    bool group = false;
    for (size_t i = 0; i < count; ++i) {
        UINT id = ids[i];
        TBBUTTON button{};
        button.idCommand = static_cast<int>(id);
        button.fsState = TBSTATE_ENABLED;
        if (id == 0) {
            // A separator gets no entry in m_controls; it only marks the next real button as
            // beginning a group, and several zeros in a row still mark just one group.
            group = true;
            button.fsStyle = BTNS_SEP;
            SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
            continue;
        }
        // When the factory returns a window for an id, the entry becomes a Custom control instead
        // of a button.
        HWND window = m_factory ? m_factory(id) : nullptr;
        CBarControl& control = m_controls.Add(window ? BarControlType::Custom : BarControlType::Button, id);
        control.SetBeginGroup(group);
        group = false;
        std::wstring text;
        if (window) {
            // The window lies over a separator as wide as itself.
            control.SetWindow(window);
            SetParent(window, m_hWnd);
            RECT rc{};
            GetWindowRect(window, &rc);
            button.fsStyle = BTNS_SEP;
            // For a separator iBitmap is its width in pixels, so the gap matches the hosted
            // window's current width.
            button.iBitmap = rc.right - rc.left;
        } else {
            button.fsStyle = BTNS_BUTTON;
            button.iBitmap = I_IMAGENONE;
            // Description and tooltip come from the id's string: "description\ntooltip".
            std::wstring prompt = LoadResourceString(id);
            size_t newline = prompt.find(L'\n');
            // Example: "Open a file\nOpen" gives the description "Open a file" and "Open" as both
            // tooltip and caption; without a newline the whole string is the tooltip and no
            // description is set.
            std::wstring tooltip = newline == std::wstring::npos ? prompt : prompt.substr(newline + 1);
            control.SetTooltip(tooltip);
            control.SetCaption(tooltip);
            if (newline != std::wstring::npos)
                control.SetDescription(prompt.substr(0, newline));
            text = ButtonText(control);
            // text is declared outside the branches, so this pointer stays valid through the
            // TB_ADDBUTTONSW call below.
            button.iString = reinterpret_cast<INT_PTR>(text.c_str());
        }
        SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    // Autosizing comes before placing hosted windows, because their positions are read back from
    // the item rectangles.
    SendMessage(TB_AUTOSIZE, 0, 0);
    PlaceHostedWindows();
    return true;
}

std::wstring CWndToolBar::ButtonText(const CBarControl& control) const
{
    // A check box shows its caption; other buttons prefer the tooltip and fall back to the caption
    // when the tooltip is empty.
    if (control.IsCheckBox())
        return control.GetCaption();
    return control.GetTooltip().empty() ? control.GetCaption() : control.GetTooltip();
}

void CWndToolBar::OnControlChanged(size_t, CBarControl& control)
{
    if (!m_hWnd || control.GetType() == BarControlType::Custom)
        return;
    std::wstring text = ButtonText(control);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    info.pszText = text.data();
    SendMessage(TB_SETBUTTONINFOW, control.GetId(), reinterpret_cast<LPARAM>(&info));
    PlaceHostedWindows();
}

bool CWndToolBar::SetCheckBox(UINT id)
{
    CBarControl* control = m_controls.FindControl(id, false);
    if (!control || control->GetType() == BarControlType::Custom)
        return false;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    // The button becomes a toggle that shows its text and sizes itself to it; from now on
    // ButtonText yields the caption.
    info.fsStyle = BTNS_CHECK | BTNS_SHOWTEXT | BTNS_AUTOSIZE;
    SendMessage(TB_SETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
    control->SetType(BarControlType::CheckBox);
    OnControlChanged(0, *control);
    return true;
}

bool CWndToolBar::SetControlSize(UINT id, SIZE size)
{
    CBarControl* control = m_controls.FindControl(id, false);
    if (!control || !control->GetWindow())
        return false;
    SetWindowPos(control->GetWindow(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_SIZE;
    info.cx = static_cast<WORD>(size.cx);
    // The separator's width follows the window's new width, and then the hosted windows are moved
    // to fit the new layout.
    SendMessage(TB_SETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
    PlaceHostedWindows();
    return true;
}

bool CWndToolBar::SetButtonImage(UINT id, int image)
{
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_IMAGE;
    info.iImage = image;
    return SendMessage(TB_SETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CWndToolBar::UseCommandImages(int width)
{
    m_nImageWidth = width;
    ReloadCommandImages();
}

void CWndToolBar::ReloadCommandImages()
{
    if (!m_hWnd || m_nImageWidth <= 0)
        return;
    std::vector<UINT> ids;
    for (size_t i = 0; i < m_controls.GetCount(); ++i)
        ids.push_back(m_controls.GetAt(i)->GetId());
    std::vector<int> indexes;
    // Disabled buttons show the same pictures greyed by the toolbar itself.
    HIMAGELIST images = GetCommandImages().CreateImageList(ids, m_nImageWidth, indexes);
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // The old list is destroyed only after the toolbar holds the new one, so the toolbar never
    // draws from a freed list.
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    m_hImages = images;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!m_controls.GetAt(i)->GetWindow())
            SetButtonImage(ids[i], indexes[i] >= 0 ? indexes[i] : I_IMAGENONE);
    }
    SendMessage(TB_AUTOSIZE, 0, 0);
    PlaceHostedWindows();
}

void ReloadToolBarImages(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            // Handles are collected first and handled afterwards, so reloading does not run inside
            // the enumeration; all descendants are visited, not only direct children.
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (auto* toolBar = dynamic_cast<CWndToolBar*>(CWindow::FromHandle(child)))
            toolBar->ReloadCommandImages();
    }
}

void CWndToolBar::PlaceHostedWindows()
{
    for (size_t i = 0; i < m_controls.GetCount(); ++i) {
        CBarControl* control = m_controls.GetAt(i);
        HWND window = control->GetWindow();
        if (!window || !IsWindow(window))
            continue;
        LRESULT index = SendMessage(TB_COMMANDTOINDEX, control->GetId(), 0);
        RECT item{};
        if (index < 0 || !SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
            continue;
        RECT rc{};
        GetWindowRect(window, &rc);
        int width = rc.right - rc.left;
        int height = rc.bottom - rc.top;
        // The window is centred vertically on its item: an item 30 high and a window 22 high give
        // top = item.top + 4, and a negative result is clamped to 0.
        int top = item.top + ((item.bottom - item.top) - height) / 2;
        SetWindowPos(window, nullptr, item.left, top > 0 ? top : 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int CWndToolBar::GetIdealHeight() const
{
    if (!m_hWnd)
        return 0;
    SIZE size{};
    SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    int height = size.cy;
    for (size_t i = 0; i < m_controls.GetCount(); ++i) {
        HWND window = m_controls.GetAt(i)->GetWindow();
        RECT rc{};
        // A hosted window counts with 4 extra pixels when that is taller than the buttons: a
        // window 24 high asks for 28.
        if (window && GetWindowRect(window, &rc) && rc.bottom - rc.top + 4 > height)
            height = rc.bottom - rc.top + 4;
    }
    return height;
}

void CWndToolBar::UpdateCommandStates(CFrameBase& frame)
{
    if (!m_hWnd)
        return;
    for (size_t i = 0; i < m_controls.GetCount(); ++i) {
        CBarControl* control = m_controls.GetAt(i);
        if (control->IsExcludedFromUpdate())
            continue;
        UINT id = control->GetId();
        CCommandState state(id);
        bool hasHandler = false;
        frame.RouteCommandUpdate(state, &hasHandler);
        // When no handler set the enable state, a command is enabled exactly when some handler
        // exists for it.
        bool enabled = state.IsEnableSet() ? state.IsEnabled() : hasHandler;
        if (HWND window = control->GetWindow()) {
            if ((IsWindowEnabled(window) != FALSE) != enabled)
                EnableWindow(window, enabled);
            continue;
        }
        if (IsButtonEnabled(id) != enabled)
            SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(enabled, 0));
        // The check state is applied only when a handler set it; otherwise the button keeps its
        // current state.
        if (state.IsCheckSet() && IsButtonChecked(id) != (state.GetCheck() != 0))
            SendMessage(TB_CHECKBUTTON, id, MAKELPARAM(state.GetCheck() != 0, 0));
    }
}

bool CWndToolBar::IsButtonEnabled(UINT id) const { return SendMessage(TB_ISBUTTONENABLED, id, 0) != 0; }

bool CWndToolBar::IsButtonChecked(UINT id) const { return SendMessage(TB_ISBUTTONCHECKED, id, 0) != 0; }

bool CWndToolBar::IsHostedWindow(HWND hwnd) const
{
    for (size_t i = 0; hwnd && i < m_controls.GetCount(); ++i) {
        HWND window = m_controls.GetAt(i)->GetWindow();
        // Also matches windows nested inside a hosted window, not only the hosted window itself.
        if (window && (window == hwnd || IsChild(window, hwnd)))
            return true;
    }
    return false;
}

LRESULT CWndToolBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (IsHostedWindow(reinterpret_cast<HWND>(lParam)))
            return ::SendMessageW(GetParent(m_hWnd), msg, wParam, lParam);
        break;
    case WM_NOTIFY:
        if (lParam && IsHostedWindow(reinterpret_cast<NMHDR*>(lParam)->hwndFrom))
            return ::SendMessageW(GetParent(m_hWnd), msg, wParam, lParam);
        break;
    }
    return CWindow::WindowProc(msg, wParam, lParam);
}
