// Dispatch wrappers of the office command bars the presentation program shares.
#pragma once
#include "DispatchDriver.h"

class CMsoCommandBars : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    IDispatch* FindControl(const CDispArg& type, const CDispArg& id, const CDispArg& tag, const CDispArg& visible);
    void ExecuteMso(const char* idMso);
};

class CMsoCommandBarControl : public CDispatchDriver
{
public:
    using CDispatchDriver::CDispatchDriver;
    void Execute();
};
