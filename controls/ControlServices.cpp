#include "ControlServices.h"

ControlServices gControlServices = {nullptr, nullptr, nullptr, nullptr};
