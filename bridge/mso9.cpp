#include "mso9.h"

namespace {
enum : DISPID
{
    kBarsFindControl = 0x60030008,
    kBarsExecuteMso = 0x6003001d,
    kControlExecute = 0x6004000c,
};
} // namespace

IDispatch* CMsoCommandBars::FindControl(const CDispArg& type, const CDispArg& id, const CDispArg& tag,
                                        const CDispArg& visible)
{
    return CallObjectMethod(kBarsFindControl, {type, id, tag, visible});
}

void CMsoCommandBars::ExecuteMso(const char* idMso)
{
    CallMethod(kBarsExecuteMso, {CDispArg::String(idMso)});
}

void CMsoCommandBarControl::Execute()
{
    CallMethod(kControlExecute);
}
