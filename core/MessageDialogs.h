// The program's own message boxes: a notice, a question and a question that
// never opens twice, all silenced while the program runs without a visible
// user interface. The boxes themselves are the prompts role's.
#pragma once

// 1 at start; 0 while no user interface is shown (the tool bar started
// hidden, or the program is driven remotely): no box opens then and every
// question answers 1, as if OK had been chosen.
extern int gbMessageBoxesEnabled;

// Set when an outside program runs the program embedded: the work it defers
// (a function it named, the close it asked for) then runs as quiet work too.
// The user's own input still gets its boxes.
extern int gbRemoteQuietMode;

// While one lives, the program's boxes stay closed: notices are written to
// the error log instead and questions answer OK. A request of an outside
// program runs inside one, so that no box holds its sender.
class QuietBoxScope
{
public:
    QuietBoxScope();
    ~QuietBoxScope();
    QuietBoxScope(const QuietBoxScope&) = delete;
    QuietBoxScope& operator=(const QuietBoxScope&) = delete;
};
// True inside a QuietBoxScope.
bool IsQuietWork();
// What a box of this type answers when it is not shown: its first button
// (OK, Yes, Abort or Retry).
int QuietBoxAnswer(unsigned int type);

// A second notice while one is open is dropped.
void ShowOkMessage(const char* text, const char* caption);
// 1 for OK (or "はい"), 2 for "キャンセル" (or "いいえ").
int AskMessage(const char* text, const char* caption, int yesNo);
// As AskMessage with OK and "キャンセル"; 7 (IDNO) while one is already open.
int AskMessageOnce(const char* text, const char* caption);
