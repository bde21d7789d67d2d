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

// ---- Options dialog, its pages and the About box (app/DlgOptions, app/DlgPage*, app/DlgAbout;
//      res/Options.rc, res/About.rc, res/MakerSite.rc) ----
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_NAME 1031
#define IDC_ABOUT_VERSION 1033
#define IDC_ABOUT_NOTICE 1036
#define IDC_ABOUT_WEB_SITE_LABEL 1040
#define IDC_ABOUT_WEB_SITE 1042

#define IDD_OPTIONS 332
#define IDC_OPTIONS_HELP 333
#define IDC_OPTIONS_PAGES 334
#define IDC_OPTIONS_BAND 335

#define IDD_PAGE_GENERAL 337
#define IDC_GENERAL_FOLDER_LABEL 338
#define IDC_GENERAL_FOLDER 339
#define IDC_GENERAL_GO_TO_FOLDER 340
#define IDC_GENERAL_LANGUAGE_LABEL 341
#define IDC_GENERAL_LANGUAGE 342

#define IDD_PAGE_ROUND 364
#define IDC_ROUND_HOUR_HAND 260
#define IDC_ROUND_MINUTE_HAND 261
#define IDC_ROUND_SECOND_HAND 262
#define IDC_ROUND_ALARM_HAND 263
#define IDC_ROUND_HAND_EDGE 264
#define IDC_ROUND_PREVIEW 265
#define IDC_ROUND_MARKS 268
#define IDC_ROUND_IMAGES 1000
#define IDC_ROUND_IMAGE_FILE 1001
#define IDC_ROUND_BROWSE 1002
#define IDC_ROUND_IMAGE_LABEL 1003
#define IDC_ROUND_RESTORE 1004
#define IDC_ROUND_DRAW_MARKS 1005

#define IDD_PAGE_DIGITAL 365
#define IDC_DIGITAL_SHOW_SECONDS 367
#define IDC_DIGITAL_FONT 368
#define IDC_DIGITAL_FONT_LABEL 369
#define IDC_DIGITAL_CHOOSE_FONT 370
#define IDC_DIGITAL_COLOR_GROUP 371
#define IDC_DIGITAL_ALARM_COLOR 372
#define IDC_DIGITAL_TIME_COLOR 373
#define IDC_DIGITAL_ALARM_GROUP 374
#define IDC_DIGITAL_DONT_SHOW 375
#define IDC_DIGITAL_SHOW_ALARM 376
#define IDC_DIGITAL_COUNT_DOWN 377
#define IDC_DIGITAL_HOURS_LABEL 378
#define IDC_DIGITAL_HOURS 379
#define IDC_DIGITAL_HOURS_SPIN 380
#define IDC_DIGITAL_HOURS_AFTER 381

#define IDD_PAGE_SHORTCUTS 366
#define IDC_SHORTCUTS_COMMAND_HEADING 382
#define IDC_SHORTCUTS_KEY_HEADING 383
// Label and hot-key control of each key: 384/385, 386/387, ..., 398/399.
#define IDC_SHORTCUTS_FIRST_LABEL 384
#define IDC_SHORTCUTS_FIRST_KEY 385

// The maker's web pages (res/MakerSite.rc).
#define IDS_MAKER_WEB_SITE 4201
#define IDS_MAKER_HELP_PAGE 4202
#define IDS_MAKER_HELP_PAGE_RUSSIAN 4203
// ---- end of the Options dialog and the About box ----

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

// ---- Clock popup menu, commands and hot keys (clock/ClockMenu, clock/ClockCommands, res/ClockMenu.rc) ----
#define IDR_CLOCK_POPUP 158
#define ID_SHOW_HIDE_CLOCK 174
#define ID_ALWAYS_ON_TOP 177
#define ID_CANCEL_ALARM 234
#define ID_ROUND_FACE 235
#define ID_DIGITAL_FACE 236
#define ID_ZOOM_100 237
#define ID_ADJUST_DATE_TIME 238
#define ID_CLOCK_OPTIONS 239
#define ID_HIDE_AUTOMATICALLY 240
#define ID_SHOW_MAIN_WINDOW 256
#define ID_NEW_ALARM 350
#define ID_NEW_ALARM_5_MINUTES 351
#define ID_NEW_ALARM_10_MINUTES 352
#define ID_NEW_ALARM_15_MINUTES 353
#define ID_NEW_ALARM_30_MINUTES 354
#define ID_NEW_ALARM_1_HOUR 355
#define ID_NEW_ALARM_2_HOURS 356
// Menu texts, translated when the menu opens.
#define IDS_SHOW_HIDE_CLOCK 175
#define IDS_EXIT 176
#define IDS_ALWAYS_ON_TOP 178
#define IDS_CANCEL_ALARM 242
#define IDS_ROUND_FACE 243
#define IDS_DIGITAL_FACE 244
#define IDS_ZOOM_100 245
#define IDS_ADJUST_DATE_TIME 246
#define IDS_CLOCK_OPTIONS 247
#define IDS_ABOUT 248
#define IDS_HIDE_AUTOMATICALLY 249
#define IDS_SHOW_MAIN_WINDOW 258
#define IDS_NEW_ALARM 357
#define IDS_NEW_ALARM_5_MINUTES 358
#define IDS_NEW_ALARM_10_MINUTES 359
#define IDS_NEW_ALARM_15_MINUTES 360
#define IDS_NEW_ALARM_30_MINUTES 361
#define IDS_NEW_ALARM_1_HOUR 362
#define IDS_NEW_ALARM_2_HOURS 363
// ---- end of the clock popup menu ----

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

// ---- Alarm list's commands and context menu (app/AlarmListCommands, res/AlarmListPopup.rc) ----
#define IDR_LIST_POPUP 157
// Context-menu texts, translated when the menu opens (357-363 are the clock menu's).
#define IDS_EDIT_ITEMS 159
#define IDS_DELETE 160
#define IDS_COPY 161
#define IDS_PASTE 162
// ---- end of the alarm list's commands ----
