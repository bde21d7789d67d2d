/*
 * Edits the round face's picture and colours on a page of the Options dialog. The picture path in
 * m_strImagePath appears in three places: the edit box, the list of pictures from the program
 * folder and the preview, and a change in one updates the others. While the code itself writes the
 * edit or the list, CFlagScope holds m_bWritingControls, which keeps those writes from running the
 * change handlers again. Loading a picture may swap the hand and mark colours to the scheme that
 * suits its brightness. OnOK copies the path, the colours and the marks flag into the clock's
 * options.
 */
#include "app/DlgPageRound.h"

#include "alarms/UpdateHints.h"
#include "app/MoravantisApp.h"
#include "core/AppOptions.h"
#include "core/FlagScope.h"
#include "core/ImageHelpers.h"
#include "core/InterfaceHelpers.h"
#include "core/Paths.h"
#include "core/Strings.h"
#include "core/TranslateUi.h"
#include "framework/DialogDataExchange.h"
#include "framework/Dpi.h"
#include "res/resource.h"

#include <commctrl.h>

#include <iterator>

namespace {

const wchar_t kCheckerPicture[] = L"\"TEXTURE-CHESS\"";
const wchar_t kDefaultPicture[] = L"clock1.png";
const wchar_t kPictureFilter[] = L"PNG files (*.png)|*.png|Image files (*.png;*.jpg;*.bmp;*.gif;)|"
                                 L"*.png;*.jpg;*.bmp;*.gif;|All files (*.*)|*.*|";
// Index order shared with m_clrHand, m_pickerHand and kDarkPictureScheme 0 to 4: hour, minute,
// second, alarm, edge. Index 5 of the scheme is the marks colour.
const UINT kHandPickers[] = {IDC_ROUND_HOUR_HAND, IDC_ROUND_MINUTE_HAND, IDC_ROUND_SECOND_HAND, IDC_ROUND_ALARM_HAND,
                             IDC_ROUND_HAND_EDGE};

} // namespace

CDlgPageRound::CDlgPageRound() : CChildDialog(IDD_PAGE_ROUND), m_strPictureFolder(GetProgramFolder())
{
    // The trailing backslash lets file names be appended directly, as GetImagePath and
    // OnBnClickedRestoreDefaults do.
    AddBackslash(m_strPictureFolder);
}

CDlgPageRound::~CDlgPageRound() = default;

void CDlgPageRound::DoDataExchange(CDialogDataExchange& dx)
{
    dx.Text(IDC_ROUND_IMAGE_FILE, m_strImagePath);
    dx.Control(IDC_ROUND_PREVIEW, m_staticPreview);
    dx.Control(IDC_ROUND_IMAGES, m_listImages);
    for (size_t i = 0; i < std::size(kHandPickers); ++i) {
        dx.Control(kHandPickers[i], m_pickerHand[i]);
        ExchangeColor(dx, m_pickerHand[i], m_clrHand[i]);
    }
    dx.Control(IDC_ROUND_MARKS, m_pickerMarks);
    ExchangeColor(dx, m_pickerMarks, m_clrMarks);
    dx.Check(IDC_ROUND_DRAW_MARKS, m_bDrawMarks);
}

bool CDlgPageRound::OnInitDialog()
{
    {
        // While the flag is held, OnEnChangeImageFile and OnLvnItemchangedImages return at once,
        // so notifications during the base initialisation are ignored.
        CFlagScope writing(m_bWritingControls);
        CChildDialog::OnInitDialog();
    }
    const std::wstring defaultText = TranslateText(L"Default");
    for (size_t i = 0; i < std::size(m_pickerHand); ++i) {
        m_pickerHand[i].SetDefaultColor(kDarkPictureScheme[i]);
        m_pickerHand[i].SetDefaultChoiceText(defaultText);
    }
    m_pickerMarks.SetDefaultColor(kDarkPictureScheme[5]);
    m_pickerMarks.SetDefaultChoiceText(defaultText);

    // The checker pattern is painted under the preview, so transparent parts of a face picture
    // show it.
    m_pChecker.reset(LoadPngResource(kCheckerPicture));
    const std::wstring path = WithBackslashes(m_strImagePath);
    if (FileExists(path.c_str())) {
        m_pPreviewImage.reset(LoadImageFile(path.c_str()));
        ++m_nPreviewLoads;
    }
    // Filling the list also selects the item that matches the stored path.
    FillImageList();

    static const int kTranslated[] = {IDC_ROUND_HOUR_HAND, IDC_ROUND_MINUTE_HAND, IDC_ROUND_SECOND_HAND,
                                      IDC_ROUND_ALARM_HAND, IDC_ROUND_HAND_EDGE, IDC_ROUND_MARKS,
                                      IDC_ROUND_DRAW_MARKS, IDC_ROUND_RESTORE};
    TranslateDialog(AppLanguage(), m_hWnd, kTranslated, std::size(kTranslated));
    return true;
}

LRESULT CDlgPageRound::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ROUND_IMAGE_FILE:
            if (HIWORD(wParam) == EN_CHANGE) {
                OnEnChangeImageFile();
                return 0;
            }
            break;
        case IDC_ROUND_BROWSE:
            if (HIWORD(wParam) == BN_CLICKED) {
                OnBnClickedBrowseImage();
                return 0;
            }
            break;
        case IDC_ROUND_RESTORE:
            if (HIWORD(wParam) == BN_CLICKED) {
                OnBnClickedRestoreDefaults();
                return 0;
            }
            break;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_ROUND_IMAGES && header->code == LVN_ITEMCHANGED) {
            OnLvnItemchangedImages(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return 0;
        }
        break;
    }
    }
    return CChildDialog::WindowProc(msg, wParam, lParam);
}

void CDlgPageRound::FillImageList()
{
    HWND list = m_listImages.GetHwnd();
    if (!list)
        return;
    RECT client{};
    GetClientRect(list, &client);
    std::wstring title = TranslateText(L"Image Name");
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    // The one column spans the list's width, less a vertical scroll bar and 2 scaled pixels.
    column.cx = client.right - GetSystemMetrics(SM_CXVSCROLL) - ScaleX(2);
    column.pszText = title.data();
    ::SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));

    std::vector<std::wstring> names;
    // When the folder cannot be listed, the list keeps its column but has no items and no
    // selection.
    if (!ListFacePictures(m_strPictureFolder, names))
        return;
    // Inserting items can send LVN_ITEMCHANGED; the flag keeps those from rewriting the path.
    CFlagScope writing(m_bWritingControls);
    for (std::wstring& name : names) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = name.data();
        ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SelectCurrentImage();
}

std::wstring CDlgPageRound::GetImagePath(int item) const
{
    // A negative index, which LVM_GETNEXTITEM returns when nothing is selected, or a missing list
    // window gives an empty path.
    if (item < 0 || !m_listImages.GetHwnd())
        return std::wstring();
    wchar_t text[MAX_PATH] = {};
    LVITEMW request{};
    request.iSubItem = 0;
    request.pszText = text;
    request.cchTextMax = MAX_PATH;
    ::SendMessageW(m_listImages.GetHwnd(), LVM_GETITEMTEXTW, static_cast<WPARAM>(item),
                   reinterpret_cast<LPARAM>(&request));
    // Item text longer than MAX_PATH - 1 characters comes back cut; the result is the folder,
    // ending in its backslash, plus the text.
    return m_strPictureFolder + text;
}

void CDlgPageRound::SelectCurrentImage()
{
    // Reads the edit box into m_strImagePath first, so the match uses what is typed now.
    UpdateData(true);
    HWND list = m_listImages.GetHwnd();
    if (!list)
        return;
    const std::wstring path = WithBackslashes(m_strImagePath);
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Case is ignored, so a path typed in other case still finds its item; no match leaves the
        // selection as it was.
        if (CompareStringOrdinal(GetImagePath(i).c_str(), -1, path.c_str(), -1, TRUE) != CSTR_EQUAL)
            continue;
        // The selection follows the path; it must not send the path back.
        CFlagScope writing(m_bWritingControls);
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&state));
        ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
        return;
    }
}

FaceColors CDlgPageRound::GetColors() const
{
    // Five hand colours, then the marks colour, in the order SetColors reads them back.
    return {m_clrHand[0], m_clrHand[1], m_clrHand[2], m_clrHand[3], m_clrHand[4], m_clrMarks};
}

void CDlgPageRound::SetColors(const FaceColors& colors)
{
    for (size_t i = 0; i < std::size(m_clrHand); ++i) {
        m_clrHand[i] = colors[i];
        // Both member and picker are set, because LoadFaceImage, the caller, does no data exchange
        // after this.
        m_pickerHand[i].SetColor(colors[i]);
    }
    m_clrMarks = colors[5];
    m_pickerMarks.SetColor(colors[5]);
}

void CDlgPageRound::SetImagePathText(const std::wstring& path)
{
    // Keeps the edit's EN_CHANGE from reloading and reselecting while the caller does that itself.
    CFlagScope writing(m_bWritingControls);
    SetDlgItemTextW(m_hWnd, IDC_ROUND_IMAGE_FILE, path.c_str());
}

RECT CDlgPageRound::GetPreviewRect() const
{
    RECT box{};
    GetWindowRect(m_staticPreview.GetHwnd(), &box);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
    return box;
}

void CDlgPageRound::LoadFaceImage()
{
    UpdateData(true);
    // The old preview is dropped first, so a missing file leaves only the checker pattern in the
    // box.
    m_pPreviewImage.reset();
    const std::wstring path = WithBackslashes(m_strImagePath);
    if (FileExists(path.c_str())) {
        m_pPreviewImage.reset(LoadImageFile(path.c_str()));
        ++m_nPreviewLoads;
    }
    double luminance = 0.0;
    if (m_pPreviewImage && GetImageLuminance(m_pPreviewImage.get(), luminance)) {
        // Starts from the members just read by UpdateData(true), so colours picked in the buttons
        // count.
        FaceColors colors = GetColors();
        // Colours the user changed match neither scheme and stay.
        if (SwitchSchemeForPicture(luminance, colors))
            SetColors(colors);
    }
    const RECT box = GetPreviewRect();
    // The frame of the preview box is a control of its own and is drawn again after the picture.
    RedrawWindow(m_hWnd, &box, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDlgPageRound::OnEnChangeImageFile()
{
    // Runs only for the user's own edits, not for text the code writes.
    if (m_bWritingControls)
        return;
    LoadFaceImage();
    SelectCurrentImage();
}

void CDlgPageRound::OnLvnItemchangedImages(const NMLISTVIEW& change)
{
    // Only an item that becomes selected counts; the old one's deselection is part of the same change.
    if (m_bWritingControls || !(change.uChanged & LVIF_STATE) || !(change.uNewState & LVIS_SELECTED) ||
        (change.uOldState & LVIS_SELECTED))
        return;
    const int selected = static_cast<int>(
        ::SendMessageW(m_listImages.GetHwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // With no selection (-1), the path is left alone.
    if (selected < 0)
        return;
    m_strImagePath = GetImagePath(selected);
    // The list already shows this item, so unlike the other handlers SelectCurrentImage is not
    // called.
    SetImagePathText(m_strImagePath);
    LoadFaceImage();
}

void CDlgPageRound::OnBnClickedBrowseImage()
{
    std::wstring path;
    // Owned by the Options dialog, which is disabled meanwhile.
    if (!OpenFileDialog(L"png", kPictureFilter, path, std::wstring(), GetAncestor(m_hWnd, GA_ROOT)) || !m_hWnd)
        return;
    m_strImagePath = path;
    SetImagePathText(m_strImagePath);
    LoadFaceImage();
    // A file outside the picture folder matches no item, and the list keeps its old selection.
    SelectCurrentImage();
}

void CDlgPageRound::OnBnClickedRestoreDefaults()
{
    m_bDrawMarks = true;
    const std::wstring picture = m_strPictureFolder + kDefaultPicture;
    // When the default picture is missing, the path is cleared and the preview stays empty.
    m_strImagePath = FileExists(picture.c_str()) ? picture : std::wstring();
    for (size_t i = 0; i < std::size(m_clrHand); ++i)
        m_clrHand[i] = kDarkPictureScheme[i];
    m_clrMarks = kDarkPictureScheme[5];
    {
        CFlagScope writing(m_bWritingControls);
        // Writes the path, colours and marks flag into the controls; the flag keeps the edit's
        // change notification from loading the picture ahead of LoadFaceImage.
        UpdateData(false);
    }
    // The colours just restored can still switch here when the default picture's luminance calls
    // for the other scheme.
    LoadFaceImage();
    SelectCurrentImage();
}

void CDlgPageRound::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hWnd, &paint);
    RECT box = GetPreviewRect();
    // Shrinks the box by one pixel on each side, so the drawing stays inside the preview control's
    // frame.
    InflateRect(&box, -1, -1);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (width > 0 && height > 0 && (m_pChecker || m_pPreviewImage)) {
        Gdiplus::Graphics graphics(dc);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        if (m_pChecker) {
            Gdiplus::TextureBrush checker(m_pChecker.get());
            // Moving the brush origin to the box's corner starts the checker pattern at the box
            // edge, not at the page's origin.
            checker.TranslateTransform(static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top));
            graphics.FillRectangle(&checker, box.left, box.top, width, height);
        }
        if (m_pPreviewImage) {
            const Gdiplus::PixelOffsetMode offset = graphics.GetPixelOffsetMode();
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
            graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
            // The picture is stretched to the whole box, whatever its aspect ratio.
            graphics.DrawImage(m_pPreviewImage.get(), Gdiplus::Rect(box.left, box.top, width, height));
            graphics.SetPixelOffsetMode(offset);
        }
    }
    EndPaint(m_hWnd, &paint);
}

void CDlgPageRound::OnOK()
{
    UpdateData(true);
    COptionsClock& options = AppOptionsClock();
    options.ImagePathFileRound = m_strImagePath;
    options.ColorHandHour = m_clrHand[0];
    options.ColorHandMinute = m_clrHand[1];
    options.ColorHandSecond = m_clrHand[2];
    options.ColorHandAlarm = m_clrHand[3];
    options.ColorHandEdge = m_clrHand[4];
    options.ColorMarks = m_clrMarks;
    options.DrawMarks = m_bDrawMarks;
    theApp.UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED, 0);
    EndDialog(IDOK);
}
