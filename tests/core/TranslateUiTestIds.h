#pragma once
// Resource ids of the translation tests' own dialog, menus, toolbar strings.
// High numbers, so they never meet the program's own resources.

#define IDD_TT_DIALOG 30100
#define IDC_TT_LANGUAGE 30101
#define IDC_TT_FOLDER 30102
#define IDC_TT_EMPTY 30103
#define IDC_TT_UNKNOWN 30104
#define IDC_TT_COLONS 30105
#define IDC_TT_SAVE_TO 30106
#define IDC_TT_NOT_LISTED 30107

#define IDR_TT_POPUP 30200
#define ID_TT_SHOW 30201
#define ID_TT_OPTIONS 30202
#define ID_TT_UNKNOWN_TAB 30203
#define ID_TT_PLAIN 30204
#define ID_TT_MISSING 30205

#define IDS_TT_SHOW 30211
#define IDS_TT_OPTIONS 30212
#define IDS_TT_UNKNOWN_TAB 30213
#define IDS_TT_PLAIN 30214
#define IDS_TT_NONE 30219

#define IDR_TT_BAR 30300
#define ID_TT_EXIT 30301
#define ID_TT_CLEAR 30302
#define ID_TT_ABOUT 30303

#define ID_TT_BEGIN_DATE 30401
#define ID_TT_MONTH 30402
#define ID_TT_THREE 30403
#define ID_TT_NO_STRING 30404
#define ID_TT_MARKS 30405
