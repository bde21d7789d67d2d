#pragma once
// The round-face options page: the face's picture (from the pictures beside
// the program or any file) with a preview over a checker, the colours of the
// hands and marks, the marks on or off, and the default look. A picture
// chosen while the colours are still a built-in scheme brings the scheme that
// suits its brightness.

#include "app/FacePictures.h"
#include "core/GdiPlusEx.h"
#include "framework/ChildDialog.h"

#include <commctrl.h>
#include "framework/ColorButton.h"

#include <memory>
#include <string>

class CDlgPageRound : public CChildDialog {
public:
    CDlgPageRound();
    ~CDlgPageRound() override;

    // Writes the values into the clock's options and tells the clock.
    void OnOK() override;

    std::wstring m_strImagePath;
    CWindow m_staticPreview;
    CWindow m_listImages;
    CColorButton m_pickerHand[5];
    COLORREF m_clrHand[5] = {};
    CColorButton m_pickerMarks;
    COLORREF m_clrMarks = 0;
    bool m_bDrawMarks = true;
    std::unique_ptr<Gdiplus::Bitmap> m_pPreviewImage;
    std::unique_ptr<Gdiplus::Bitmap> m_pChecker;
    // Where the pictures are listed and "clock1.png" is looked for (beside the program).
    std::wstring m_strPictureFolder;
    // How many times a picture was loaded for the preview.
    int m_nPreviewLoads = 0;

    void FillImageList();
    // The full path of list item i; empty for i < 0.
    std::wstring GetImagePath(int item) const;
    // Selects the list item of the path in the edit, when there is one.
    void SelectCurrentImage();
    // The preview of the path in the edit, and the scheme that suits it.
    void LoadFaceImage();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDialogDataExchange& dx) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    void OnEnChangeImageFile();
    void OnLvnItemchangedImages(const NMLISTVIEW& change);
    void OnBnClickedBrowseImage();
    void OnBnClickedRestoreDefaults();

private:
    FaceColors GetColors() const;
    void SetColors(const FaceColors& colors);
    // Writes only the path into its edit; the edit's own notification is not taken for the user's.
    void SetImagePathText(const std::wstring& path);
    RECT GetPreviewRect() const;

    // While the page writes its controls, their notifications are its own.
    bool m_bWritingControls = false;
};
