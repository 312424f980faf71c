#include "MessageDialogs.h"

#include "MsgDlg.h"
#include "OkMsgDlg.h"

int gbMessageBoxesEnabled = 1;

namespace {

// Set while such a box is open.
unsigned char gbNoticeOpen = 0;
unsigned char gbOnceQuestionOpen = 0;

int RunQuestion(const char* text, const char* caption, int yesNo)
{
    CMsgDlg dlg;
    dlg.m_strText = text;
    dlg.m_strCaption = caption;
    dlg.m_bYesNo = yesNo != 0;
    return (int)dlg.DoModal();
}

} // namespace

void ShowOkMessage(const char* text, const char* caption)
{
    if (!gbMessageBoxesEnabled || gbNoticeOpen)
        return;
    gbNoticeOpen = 1;
    COkMsgDlg dlg;
    dlg.m_strText = text;
    dlg.m_strCaption = caption;
    dlg.DoModal();
    gbNoticeOpen = 0;
}

int AskMessage(const char* text, const char* caption, int yesNo)
{
    if (!gbMessageBoxesEnabled)
        return IDOK;
    return RunQuestion(text, caption, yesNo);
}

int AskMessageOnce(const char* text, const char* caption)
{
    if (!gbMessageBoxesEnabled)
        return IDOK;
    if (gbOnceQuestionOpen)
        return IDNO;
    gbOnceQuestionOpen = 1;
    int answer = RunQuestion(text, caption, 0);
    gbOnceQuestionOpen = 0;
    return answer;
}
