// Fakes of the roles through which the model and core reach the windows above
// them. A fake derives from a role's null object (so it gives the same
// default answers) and overrides what a test looks at; Registered<Fake>
// registers it for its lifetime and puts the null object back afterwards.
//
//     struct Board : NullBoardWindow {
//         int redraws = 0;
//         void RedrawBoard(int) override { ++redraws; }
//     };
//     Registered<Board> board;
#pragma once

#include "HeldValues.h"
#include "NullRoles.h"

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

inline void RegisterRole(IBoardWindow* role)
{
    Roles::SetBoard(role);
}
inline void RegisterRole(ITextEditorWindow* role)
{
    Roles::SetTextEditor(role);
}
inline void RegisterRole(IToolbarWindow* role)
{
    Roles::SetToolbar(role);
}
inline void RegisterRole(IMainController* role)
{
    Roles::SetController(role);
}
inline void RegisterRole(IPrompts* role)
{
    Roles::SetPrompts(role);
}

template <class Role> void UnregisterRole(Role*)
{
    RegisterRole(static_cast<Role*>(nullptr));
}

template <class Fake> class Registered : public Fake
{
public:
    template <class... Args> explicit Registered(Args&&... args) : Fake(std::forward<Args>(args)...)
    {
        RegisterRole(this);
    }
    ~Registered() override { UnregisterRole(RoleOf(this)); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

private:
    static IBoardWindow* RoleOf(IBoardWindow* role) { return role; }
    static ITextEditorWindow* RoleOf(ITextEditorWindow* role) { return role; }
    static IToolbarWindow* RoleOf(IToolbarWindow* role) { return role; }
    static IMainController* RoleOf(IMainController* role) { return role; }
    static IPrompts* RoleOf(IPrompts* role) { return role; }
};

inline IBoardWindow* CurrentRole(IBoardWindow*)
{
    return &Roles::Board();
}
inline ITextEditorWindow* CurrentRole(ITextEditorWindow*)
{
    return &Roles::TextEditor();
}
inline IToolbarWindow* CurrentRole(IToolbarWindow*)
{
    return &Roles::Toolbar();
}
inline IMainController* CurrentRole(IMainController*)
{
    return &Roles::Controller();
}
inline IPrompts* CurrentRole(IPrompts*)
{
    return &Roles::Prompts();
}

// Registers a fake over the role that answers now (the running program's
// window, say); held puts that one back.
template <class Fake> void RegisterOver(HeldValues& held, Fake* fake)
{
    using Role = std::remove_pointer_t<decltype(CurrentRole(fake))>;
    held.HoldThrough([] { return CurrentRole(static_cast<Role*>(nullptr)); }, [](Role* was) { RegisterRole(was); });
    RegisterRole(static_cast<Role*>(fake));
}

// The calls a fake saw, one formatted line each, in order.
class CallLog
{
public:
    void Add(const char* format, ...)
    {
        char line[512];
        va_list args;
        va_start(args, format);
        vsnprintf(line, sizeof(line), format, args);
        va_end(args);
        lines_.push_back(line);
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& line : lines_)
            n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Prompts that show nothing: message boxes are kept with their texts and
// answered with a set button; file and folder dialogs answer set paths. The
// main dialog's settings dialogs are kept by name and answered by the test's
// function for each, or cancelled when there is none.
class FakePrompts : public NullPrompts
{
public:
    int messageAnswer = IDOK;
    std::vector<std::string> messages;

    // An empty path cancels the dialog.
    CString filePath;
    CString folderPath;
    int saveFormat = 0;
    // A name typed into the picture save dialogs; empty keeps the proposed one.
    CString savedName;
    int saveChoice = 0;
    int fileMenuChoice = 0;
    int loadImagesAnswer = IDCANCEL;
    CallLog calls;
    // "pen", "eraser", "figure defaults", "figure", "shape", "gallery".
    std::vector<std::string> dialogs;
    std::function<INT_PTR(PenDialogKind, PenDialogValues&)> penDialog;
    std::function<INT_PTR()> eraserDialog;
    std::function<INT_PTR(FigureDialogValues&)> figureDefaultsDialog;
    std::function<INT_PTR(FigureDialogValues&)> figureDialog;
    std::function<INT_PTR(ShapeBlock&)> shapeDialog;
    std::function<INT_PTR(const PictureGalleryRequest&, PictureGalleryChoice&)> gallery;

    int MessageBox(const char* text, UINT) override
    {
        messages.push_back(text != nullptr ? text : "");
        return messageAnswer;
    }
    // The program's own boxes are kept with the message boxes; a question
    // answers messageAnswer.
    void ShowNotice(const char* text, const char*) override { messages.push_back(text != nullptr ? text : ""); }
    int AskQuestion(const char* text, const char*, bool) override
    {
        messages.push_back(text != nullptr ? text : "");
        return messageAnswer;
    }
    void ShowProgress(int step, int total, int start, const char* caption) override
    {
        calls.Add("ShowProgress %d %d %d %s", step, total, start, caption != nullptr ? caption : "");
    }
    void CloseProgress() override { calls.Add("CloseProgress"); }
    int ChooseSave(const char* caption, const char* const[3], const int[3]) override
    {
        calls.Add("ChooseSave %s", caption != nullptr ? caption : "");
        return saveChoice;
    }
    int RunFileMenuDialog() override
    {
        calls.Add("RunFileMenuDialog");
        return fileMenuChoice;
    }
    int RunLoadImagesDialog() override
    {
        calls.Add("RunLoadImagesDialog");
        return loadImagesAnswer;
    }
    bool FileDialog(bool open, const char*, const char*, const char*, const char*, CString* path) override
    {
        calls.Add("FileDialog %s", open ? "open" : "save");
        if (filePath.IsEmpty())
            return false;
        *path = filePath;
        return true;
    }
    bool FileSaveDialog(CString* folder, CString* name, int* format) override
    {
        calls.Add("FileSaveDialog %s %s", (const char*)*folder, (const char*)*name);
        if (filePath.IsEmpty())
            return false;
        if (!savedName.IsEmpty())
            *name = savedName;
        *format = saveFormat;
        return true;
    }
    bool FileSaveQuickDialog(CString* folder, CString* name, int* format) override
    {
        calls.Add("FileSaveQuickDialog %s %s", (const char*)*folder, (const char*)*name);
        if (filePath.IsEmpty())
            return false;
        if (!savedName.IsEmpty())
            *name = savedName;
        *format = saveFormat;
        return true;
    }
    bool SelectFolderDialog(const char* text, CString* folder) override
    {
        calls.Add("SelectFolderDialog %s", text != nullptr ? text : "");
        if (folderPath.IsEmpty())
            return false;
        *folder = folderPath;
        return true;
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
