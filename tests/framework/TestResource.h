#pragma once
// Resource ids of the framework tests' own templates. The dialogs take high
// numbers: the program's resources, linked in as well, use the low ones.

#define IDD_TEST_DATA 31100
#define IDC_TEST_CHECK 101
#define IDC_TEST_TEXT 102
#define IDC_TEST_NUMBER 103
#define IDC_TEST_BOUND 104

#define IDD_TEST_PARENT 31110
#define IDC_TEST_PAGE_AREA 111

#define IDD_TEST_PAGE 31120
#define IDC_TEST_PAGE_CHECK 121
#define IDC_TEST_PAGE_TEXT 122

#define IDR_TEST_MENU 200
#define IDR_TEST_TOOLBAR 201
#define IDR_TEST_POPUP 202

#define ID_TEST_NEW 1001
#define ID_TEST_EXIT 1002
#define ID_TEST_COPY 1003
#define ID_TEST_DEEP 1004
#define ID_TEST_CHECKBOX 1005
#define ID_TEST_CUSTOM 1006
#define ID_TEST_ORPHAN 1009
#define ID_TEST_STATUS_BAR 59393
#define ID_TEST_STATUS_PANE 0xE70F
