// Everything of the application framework in one include.
#pragma once

#include "AfxBase.h"
#include "CObject.h"
#include "CString.h"
#include "CException.h"
#include "CArray.h"
#include "CPtrList.h"
#include "CSize.h"
#include "CPoint.h"
#include "CRect.h"
#include "CFile.h"
#include "CMemFile.h"
