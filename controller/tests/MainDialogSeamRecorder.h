// A main dialog seam that records every hand-over: the board commands, the
// keywords, program starts and shell opens. The dialogs the main dialog runs
// are answered by the prompts fake (RoleFakes.h).
#pragma once

#include "BoardWindow.h"
#include "MainDialogSeam.h"
#include "VextrumDlg.h"

#include <string>
#include <tuple>
#include <vector>

class MainDialogSeamRecorder : public IMainDialogSeam
{
public:
    using Sent = std::tuple<int, int, LPARAM>;

    std::vector<Sent> commands;
    std::vector<std::string> keywords;
    std::vector<std::string> started;
    std::vector<std::string> opened;

    // Keywords are also run by the dialog's own ExecuteFunctionByName.
    bool keywordsRun = false;
    // Commands are also sent to the board window, as the program does.
    bool commandsSent = false;
    LRESULT commandAnswer = 0;
    HRESULT startAnswer = S_OK;

    LRESULT SendCommand(int id, int code, LPARAM value) override
    {
        commands.emplace_back(id, code, value);
        if (commandsSent)
            return SendAnnCommand(id, code, value);
        return commandAnswer;
    }
    void RunKeyword(CVextrumDlg& dlg, const char* keyword) override
    {
        keywords.push_back(keyword);
        if (keywordsRun)
            dlg.ExecuteFunctionByName(keyword);
    }
    HRESULT StartProgram(const char* path, DWORD) override
    {
        started.push_back(path);
        return startAnswer;
    }
    BOOL ShellOpen(const char* file) override
    {
        opened.push_back(file);
        return TRUE;
    }
};
