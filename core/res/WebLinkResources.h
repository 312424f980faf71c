// Resource ids of the web-link list and its registration dialog
// (res/WebLinkDialogs.rc).
#pragma once

#define IDD_WEB_REGIST 428
#define IDD_WEB_LIST 429
// The open button's icon.
#define IDI_WEB_OPEN 431

#define IDC_WEB_OPEN 1315
#define IDC_WEB_NEW 1316
#define IDC_WEB_EDIT 1317
#define IDC_WEB_DELETE 1318
#define IDC_WEB_BROWSER_QUERY 1319
#define IDC_WEB_TITLE 1320
// The address: an edit in the registration dialog, a text in the list.
#define IDC_WEB_ADDRESS 1321
#define IDC_WEB_LIST 1322
#define IDC_WEB_UP 1323
#define IDC_WEB_DOWN 1324
