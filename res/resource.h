#pragma once
// Resource identifiers of the program.

#define IDR_MAINFRAME 128

// Commands.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_TOOLS_OPTIONS 4111

// Icons. IDR_MAINFRAME (128) is also the program's icon.
#define IDI_TRAY_IDLE 170
#define IDI_TRAY_ALARM1 171
#define IDI_TRAY_ALARM2 172
#define IDI_TRAY_ALARM3 173
#define IDI_ALARM_MESSAGE 312

// Cursor over the clock's alarm hand.
#define IDC_ALARM_HAND 2203

// Menu item pictures of the clock's popup menu.
#define IDB_CLOCK_OPTIONS 253
#define IDB_ABOUT 254

// "PNG" pictures of the main window's frame icon, by side in pixels.
#define IDB_FRAME_ICON_20 3045
#define IDB_FRAME_ICON_60 3047
#define IDB_FRAME_ICON_80 3049

// ---- Alarm message window (alarms/DlgMessage, res/DlgMessage.rc) ----
#define IDD_MESSAGE 180
#define IDC_MESSAGE_NAME 181
#define IDC_MESSAGE_TIME 182
#define IDC_MESSAGE_REPEAT 183
#define IDC_MESSAGE_REPEAT_TIME 184
#define IDC_MESSAGE_REPEAT_DATE 185
#define IDC_MESSAGE_TEXT 188
// ---- end of the alarm message window ----
