#include "DialogOnDestroy.h"

#include "Roles.h"
#include "VxFramework.h"

void DialogOnDestroy(CDialog* dialog)
{
    if (dialog != NULL)
        dialog->Default();
    Roles::Board().LeaveModalDialogState();
}
