// Ids of the office program chooser and of the mail paste's preview, shared
// by their templates (OfficePasteDialogs.rc) and their code.
#pragma once

#define IDD_SEL_APP 443
#define IDD_MAIL_PASTE_PREVIEW 444

// Buttons of both dialogs: the chooser's programs and cancel, the preview's
// four choices.
#define IDC_OFFICE_CHOICE_1 1094
#define IDC_OFFICE_CHOICE_2 1095
#define IDC_OFFICE_CHOICE_3 1103
#define IDC_OFFICE_CHOICE_4 1162
#define IDC_OFFICE_MESSAGE 1153
#define IDC_SEL_APP_GROUP 1209
// The preview frames: the ink, the clipboard picture, the ink with the
// page's pictures.
#define IDC_MAIL_PREVIEW_INK 1017
#define IDC_MAIL_PREVIEW_CLIPBOARD 1016
#define IDC_MAIL_PREVIEW_INK_PICTURES 1018
