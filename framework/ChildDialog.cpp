/*
 * Creates the page inside a non-null parent, first clearing its kept result.
 */
#include "framework/ChildDialog.h"

bool CChildDialog::Create(HWND parent)
{
    m_nResult = 0;
    return parent && CreateFromTemplate(parent) != nullptr;
}
