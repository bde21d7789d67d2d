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
