// The slide-show, capture, signature and document commands on the program's
// real board: the commands' dialogs and the program's prompts answered by the
// test, the capture pauses skipped, boxes kept as texts.
#pragma once

#include "BoardFixture.h"

#include "BoardMessages.h"
#include "HeldValues.h"
#include "ImageProcess.h"
#include "MessageDialogs.h"
#include "RoleFakes.h"

#include <memory>
#include <string>
#include <vector>

// The prompts as the test answers them; the commands' own choices and
// dialogs are recorded in runs, apart from the other calls.
class CommandPrompts : public FakePrompts
{
public:
    std::vector<std::string> runs;
    int choiceAnswer = 3;
    int captureAnswer = 0;
    SheetSlicerChoice slicerAnswer = SheetSlicerCancel;

    int RunChoice(const char* title, const char* text, const char* const labels[3]) override
    {
        runs.push_back(std::string("choice ") + title + " | " + text + " | " + labels[0] + "," + labels[1] + "," +
                       labels[2]);
        return choiceAnswer;
    }
    int RunCaptureSettings(bool armed) override
    {
        runs.push_back(armed ? "capture armed" : "capture");
        return captureAnswer;
    }
    SheetSlicerChoice RunSheetSlicer() override
    {
        runs.push_back("slicer");
        return slicerAnswer;
    }
};

class CommandsTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        gstrErrorLogPath = log_ / "Vextrum.LOG";
        held_.Hold(gpfnCaptureWait, nullptr).Hold(gbMessageBoxesEnabled, 1);
    }

    void TearDown() override
    {
        prompts_.reset();
        held_.PutBack();
        BoardTest::TearDown();
    }

    // The program on a board (transboard "1": the transparent board), the
    // test's prompts registered over the program's.
    void StartOn(const char* transboard)
    {
        Settings({{"Mode.Transboard", transboard}, {"Pen.Pen1", "0"}, {"Size.Pen1", "3"}, {"Color.Pen1", "255"}});
        StartMainDialog();
        BoardPointerState.lastMove = {-1, -1};
        prompts_.reset(new Registered<CommandPrompts>());
    }

    static LRESULT Command(int id, int code = 0, LPARAM value = 0)
    {
        return SendMessageA(ghAnnWnd, WM_COMMAND, MAKEWPARAM(id, code), value);
    }

    CommandPrompts& Prompts() { return *prompts_; }

    // True when a message seen so far holds the text.
    bool Told(const std::string& text) const
    {
        for (const std::string& message : prompts_->messages)
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }

    TempFolder log_;
    std::unique_ptr<Registered<CommandPrompts>> prompts_;
    HeldValues held_;
};
