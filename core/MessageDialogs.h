// The program's own message boxes: a notice, a question and a question that
// never opens twice, all silenced while the program runs without a visible
// user interface. The boxes themselves are the prompts role's.
#pragma once

// 1 at start; 0 while no user interface is shown (the tool bar started
// hidden, or the program is driven remotely): no box opens then and every
// question answers 1, as if OK had been chosen.
extern int gbMessageBoxesEnabled;

// A second notice while one is open is dropped.
void ShowOkMessage(const char* text, const char* caption);
// 1 for OK (or "はい"), 2 for "キャンセル" (or "いいえ").
int AskMessage(const char* text, const char* caption, int yesNo);
// As AskMessage with OK and "キャンセル"; 7 (IDNO) while one is already open.
int AskMessageOnce(const char* text, const char* caption);
