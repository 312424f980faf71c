#include "MenuXPItem.h"

CMenuXPItem::CMenuXPItem()
    : m_dwMarker(kMarker), m_nID(0), m_bSeparator(false), m_bSideBar(false), m_bButtonOnly(false), m_hIcon(NULL),
      m_nSize(16)
{
}

CMenuXPItem::~CMenuXPItem()
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
}
