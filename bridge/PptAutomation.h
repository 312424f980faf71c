// The automation connection every export opens and closes on the calling
// thread, and the mapping of automation failures to BridgeStatus codes.
#pragma once
#include "Dorvane.h"
#include "msppt.h"
#include <functional>

// walk(app, status) walks the object model from the application object and
// keeps status current as it goes; a step that yields no object sets its code
// and returns. onException(code) runs when an automation exception ended the
// walk and the busy marker is clear.
using PowerPointWalk = std::function<void(CPpApplication& app, int& status)>;
using PowerPointFault = std::function<void(int code)>;

enum class SlideShowCheck
{
    Required,
    Skipped
};

int RunPowerPointCall(SlideShowCheck check, const PowerPointWalk& walk, const PowerPointFault& onException = nullptr);
