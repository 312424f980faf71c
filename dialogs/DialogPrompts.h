// The prompts role as the dialogs' folder carries it out: the program's own
// notice and question boxes. What has no dialog here yet keeps the null
// object's answer. The main dialog registers it at start-up.
#pragma once

#include "NullRoles.h"

class CDialogPrompts : public NullPrompts
{
public:
    void ShowNotice(const char* text, const char* caption) override;
    int AskQuestion(const char* text, const char* caption, bool yesNo) override;
};
