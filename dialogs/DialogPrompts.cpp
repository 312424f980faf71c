#include "DialogPrompts.h"

#include "MsgDlg.h"
#include "OkMsgDlg.h"

void CDialogPrompts::ShowNotice(const char* text, const char* caption)
{
    COkMsgDlg dlg;
    dlg.m_strText = text;
    dlg.m_strCaption = caption;
    dlg.DoModal();
}

int CDialogPrompts::AskQuestion(const char* text, const char* caption, bool yesNo)
{
    CMsgDlg dlg;
    dlg.m_strText = text;
    dlg.m_strCaption = caption;
    dlg.m_bYesNo = yesNo ? TRUE : FALSE;
    return (int)dlg.DoModal();
}
