// A main dialog seam that records every hand-over: the board commands, the
// keywords, program starts and shell opens, and the dialogs run. A dialog is
// answered by the test's function for it, or cancelled when there is none.
#pragma once

#include "BoardWindow.h"
#include "MainDialogSeam.h"
#include "VextrumDlg.h"

#include <functional>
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
    // The dialogs run, by name: "pen", "eraser", "figure defaults", "figure",
    // "shape", "gallery".
    std::vector<std::string> dialogs;

    // Keywords are also run by the dialog's own ExecuteFunctionByName.
    bool keywordsRun = false;
    // Commands are also sent to the board window, as the program does.
    bool commandsSent = false;
    LRESULT commandAnswer = 0;
    HRESULT startAnswer = S_OK;
    std::function<INT_PTR(PenDialogKind, PenDialogValues&)> penDialog;
    std::function<INT_PTR()> eraserDialog;
    std::function<INT_PTR(FigureDialogValues&)> figureDefaultsDialog;
    std::function<INT_PTR(FigureDialogValues&)> figureDialog;
    std::function<INT_PTR(ShapeBlock&)> shapeDialog;
    std::function<INT_PTR(const PictureGalleryRequest&, PictureGalleryChoice&)> gallery;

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

    INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values) override
    {
        dialogs.push_back("pen");
        return penDialog ? penDialog(which, values) : IDCANCEL;
    }
    INT_PTR RunEraserDialog() override
    {
        dialogs.push_back("eraser");
        return eraserDialog ? eraserDialog() : IDCANCEL;
    }
    INT_PTR RunFigureDefaultsDialog(FigureDialogValues& values) override
    {
        dialogs.push_back("figure defaults");
        return figureDefaultsDialog ? figureDefaultsDialog(values) : IDCANCEL;
    }
    INT_PTR RunFigureDialog(FigureDialogValues& values) override
    {
        dialogs.push_back("figure");
        return figureDialog ? figureDialog(values) : IDCANCEL;
    }
    INT_PTR RunShapeDialog(ShapeBlock& block) override
    {
        dialogs.push_back("shape");
        return shapeDialog ? shapeDialog(block) : IDCANCEL;
    }
    INT_PTR RunPictureGallery(const PictureGalleryRequest& request, PictureGalleryChoice& choice) override
    {
        dialogs.push_back("gallery");
        return gallery ? gallery(request, choice) : IDCANCEL;
    }
};
