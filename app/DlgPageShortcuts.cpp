/*
 * Shows the clock's hot keys from the options in the page's eight controls, translates the
 * headings and labels, and on OK turns each control's value into the stored encoding and hands it
 * to ApplyHotKey against the clock window. The controls are bound in DoDataExchange, so OnOK calls
 * UpdateData before it reads them. The first key that is neither applied nor unchanged sets
 * m_bFailed, shows HotKeyFailureText when that text is not empty, and ends the loop. The keys
 * before it stay applied and the keys after it are not touched. Only when every key passes does
 * the page end with IDOK.
 */
#include "app/DlgPageShortcuts.h"

#include "app/HotKeyControl.h"
#include "app/MoravantisApp.h"
#include "clock/ClockHotKeys.h"
#include "core/AppOptions.h"
#include "core/TranslateUi.h"
#include "framework/DialogDataExchange.h"
#include "framework/MessageBox.h"
#include "res/resource.h"

#include <commctrl.h>

#include <iterator>

namespace {

// The page's m_hotKeys array and the ids from LabelId and ControlId are laid out for eight keys,
// so the build fails if the table changes size.
static_assert(std::size(kClockHotKeys) == 8);

// Label and control of hot key i: 384/385, 386/387, ...
UINT LabelId(size_t i) { return IDC_SHORTCUTS_FIRST_LABEL + 2 * static_cast<UINT>(i); }
UINT ControlId(size_t i) { return IDC_SHORTCUTS_FIRST_KEY + 2 * static_cast<UINT>(i); }

} // namespace

CDlgPageShortcuts::CDlgPageShortcuts() : CChildDialog(IDD_PAGE_SHORTCUTS) {}

void CDlgPageShortcuts::DoDataExchange(CDialogDataExchange& dx)
{
    for (size_t i = 0; i < std::size(m_hotKeys); ++i)
        dx.Control(ControlId(i), m_hotKeys[i]);
}

bool CDlgPageShortcuts::OnInitDialog()
{
    CChildDialog::OnInitDialog();
    const COptionsClock& options = AppOptionsClock();
    for (size_t i = 0; i < std::size(m_hotKeys); ++i)
        SetHotKeyControl(m_hotKeys[i].GetHwnd(), options.*kClockHotKeys[i].option);

    // The two heading ids come first, then one label id per key, which makes ten ids in all.
    int translated[2 + std::size(kClockHotKeys)] = {IDC_SHORTCUTS_COMMAND_HEADING, IDC_SHORTCUTS_KEY_HEADING};
    for (size_t i = 0; i < std::size(kClockHotKeys); ++i)
        translated[2 + i] = static_cast<int>(LabelId(i));
    TranslateDialog(AppLanguage(), m_hWnd, translated, std::size(translated));
    return true;
}

LRESULT CDlgPageShortcuts::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only NM_OUTOFMEMORY from the control with IDC_SHORTCUTS_FIRST_KEY is answered here;
        // every other notification goes to the base window procedure.
        if (header && header->idFrom == IDC_SHORTCUTS_FIRST_KEY && header->code == NM_OUTOFMEMORY) {
            OnNMOutofmemoryHotkey();
            return 0;
        }
    }
    return CChildDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPageShortcuts::OnNMOutofmemoryHotkey()
{
    AppMessageBox(TranslateText(L"Cannot set shortcut. Out of memory."));
}

void CDlgPageShortcuts::OnOK()
{
    UpdateData(true);
    m_bFailed = false;
    COptionsClock& options = AppOptionsClock();
    for (size_t i = 0; i < std::size(m_hotKeys); ++i) {
        const ClockHotKey& key = kClockHotKeys[i];
        DWORD& option = options.*key.option;
        // The old key is read before ApplyHotKey, which may rewrite the option to 0 or to the new
        // key, so the message can still name the key that was in force.
        const DWORD oldKey = option;
        // The control's value is converted to the stored encoding, so Ctrl+Alt+F8 becomes
        // MAKELONG(VK_F8, MOD_CONTROL | MOD_ALT).
        const DWORD newKey = HotKeyControlToStored(static_cast<WORD>(m_hotKeys[i].SendMessage(HKM_GETHOTKEY)));
        const HotKeyApplied result = ApplyHotKey(theApp.GetClockWindow(), key.id, newKey, option);
        if (result == HotKeyApplied::Applied || result == HotKeyApplied::Unchanged)
            continue;
        m_bFailed = true;
        const std::wstring text = HotKeyFailureText(result, oldKey, newKey);
        // NoClock gives an empty text, so that failure ends the loop without a message.
        if (!text.empty())
            AppMessageBox(text);
        return;
    }
    EndDialog(IDOK);
}
