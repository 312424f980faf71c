// The destruction shared by the dialogs that make the board step aside
// while they are up.
#pragma once

class CDialog;

// Call from the dialog's OnDestroy in place of CDialog::OnDestroy: the
// default destruction, then the board and the tool bar come back.
void DialogOnDestroy(CDialog* dialog);
