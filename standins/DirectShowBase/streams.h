// The filter kit: COM server basics, filters, pins, push sources and media
// types, written over the platform's DirectShow interfaces.
#pragma once

#include "AMThread.h"
#include "BaseFilter.h"
#include "BasePin.h"
#include "ClassFactory.h"
#include "ComBase.h"
#include "FilterSetup.h"
#include "MediaType.h"
#include "RefTime.h"
#include "Source.h"
#include "Sync.h"
