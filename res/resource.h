#pragma once
// Resource identifiers of the program.

#define IDR_MAINFRAME 128

// Commands.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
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

// ---- Main window: frame, alarm list and filter toolbar (app/MainFrame, app/MoravantisView, res/MainFrame.rc, res/AlarmList.rc) ----
#define IDC_REPORT 100
#define IDR_FILTER_TOOLBAR 139
#define ID_RECOVER_DEFAULT_SETTINGS 141
#define ID_FILTER_MONTH 143
#define ID_FILTER_WEEK 144
#define ID_FILTER_DAY 145
#define ID_FILTER_TODAY 146
#define ID_FILTER_SHOW_ALL 147
#define ID_FILTER_LABEL 155
#define ID_FILTER_BEGIN_DATE 156
#define ID_EDIT_ITEMS 168
#define ID_DELETE_ITEMS 169
#define ID_HIDE_MAIN_WINDOW 255
#define ID_SHOW_MAIN_WINDOW 256
#define ID_NEW_ALARM 350
#define ID_NEW_ALARM_5_MINUTES 351
#define ID_NEW_ALARM_10_MINUTES 352
#define ID_NEW_ALARM_15_MINUTES 353
#define ID_NEW_ALARM_30_MINUTES 354
#define ID_NEW_ALARM_1_HOUR 355
#define ID_NEW_ALARM_2_HOURS 356
#define IDS_MAIN_MENU 565
#define ID_FILE_SAVE_AS 57604
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681
#define IDS_IDLE_MESSAGE 57345
#define ID_INDICATOR_VIEW_STATUS 0xE70F
#define ID_VIEW_STATUS_BAR 0xE801
#define ID_FILTER_TOOLBAR_BAR 0xE800
// ---- end of the main window ----
