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

// ---- Alarm properties dialog (alarms/DlgAlarmProperties, res/DlgAlarmProperties.rc) ----
#define IDD_ALARM_PROPERTIES 190
#define IDC_ALARM_NAME_LABEL 191
#define IDC_ALARM_NAME 192
#define IDC_ALARM_TIME_LABEL 193
#define IDC_ALARM_TIME 194
#define IDC_ALARM_DATE_LABEL 195
#define IDC_ALARM_DATE 196
#define IDC_ALARM_RECURRENCE_LABEL 197
#define IDC_ALARM_RECURRENCE 198
#define IDC_ALARM_PROCESS_PAST 199
#define IDC_ALARM_ACTION_GROUP 200
#define IDC_ALARM_MESSAGE_SHOW 201
#define IDC_ALARM_MESSAGE_BACK_COLOR 202
#define IDC_ALARM_MESSAGE_TEXT_COLOR 203
#define IDC_ALARM_MESSAGE_TEXT 204
#define IDC_ALARM_LINE_SOUND 205
#define IDC_ALARM_SOUND_PLAY 206
#define IDC_ALARM_SOUND_PATH 207
#define IDC_ALARM_SOUND_BROWSE 208
#define IDC_ALARM_SOUND_TRY 209
#define IDC_ALARM_LINE_PROGRAM 211
#define IDC_ALARM_PROGRAM_RUN 212
#define IDC_ALARM_PROGRAM_PATH 213
#define IDC_ALARM_PROGRAM_BROWSE 214
#define IDC_ALARM_ARGUMENTS_LABEL 215
#define IDC_ALARM_ARGUMENTS 216
#define IDC_ALARM_LINE_URL 217
#define IDC_ALARM_OPEN_URL 218
#define IDC_ALARM_URL 219
#define IDC_ALARM_TEST 220
#define IDC_ALARM_ACTIVE 221
// ---- end of the alarm properties dialog ----
