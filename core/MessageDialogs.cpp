#include "MessageDialogs.h"

#include "Roles.h"

int gbMessageBoxesEnabled = 1;

namespace {

// Set while such a box is open.
unsigned char gbNoticeOpen = 0;
unsigned char gbOnceQuestionOpen = 0;

} // namespace

void ShowOkMessage(const char* text, const char* caption)
{
    if (!gbMessageBoxesEnabled || gbNoticeOpen)
        return;
    gbNoticeOpen = 1;
    Roles::Prompts().ShowNotice(text, caption);
    gbNoticeOpen = 0;
}

int AskMessage(const char* text, const char* caption, int yesNo)
{
    if (!gbMessageBoxesEnabled)
        return IDOK;
    return Roles::Prompts().AskQuestion(text, caption, yesNo != 0);
}

int AskMessageOnce(const char* text, const char* caption)
{
    if (!gbMessageBoxesEnabled)
        return IDOK;
    if (gbOnceQuestionOpen)
        return IDNO;
    gbOnceQuestionOpen = 1;
    int answer = Roles::Prompts().AskQuestion(text, caption, false);
    gbOnceQuestionOpen = 0;
    return answer;
}
