#include "CGdiObject.h"

#include "CDC.h"
#include "CWinApp.h"

#include <unordered_map>

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace {

thread_local std::unordered_map<HGDIOBJ, CGdiObject*>* tTempMap = NULL;

} // namespace

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return TempFromHandle<CGdiObject>(hObject);
}

CGdiObject* CGdiObject::LookupTemp(HGDIOBJ hObject)
{
    if (tTempMap == NULL)
        return NULL;
    auto it = tTempMap->find(hObject);
    return it != tTempMap->end() ? it->second : NULL;
}

void CGdiObject::AddTemp(HGDIOBJ hObject, CGdiObject* pObject)
{
    if (tTempMap == NULL)
        tTempMap = new std::unordered_map<HGDIOBJ, CGdiObject*>;
    (*tTempMap)[hObject] = pObject;
}

void CGdiObject::DeleteTempMap()
{
    if (tTempMap == NULL)
        return;
    std::unordered_map<HGDIOBJ, CGdiObject*>* map = tTempMap;
    tTempMap = NULL;
    for (auto& entry : *map)
    {
        entry.second->m_hObject = NULL; // the handle belongs to someone else
        delete entry.second;
    }
    delete map;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == NULL)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = NULL;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    HGDIOBJ h = Detach();
    // A temporary wrapper of the same handle must not outlive it.
    if (CGdiObject* temp = LookupTemp(h))
    {
        if (temp != this)
        {
            tTempMap->erase(h);
            temp->m_hObject = NULL;
            delete temp;
        }
    }
    return ::DeleteObject(h);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    HDC hDC = pDC != NULL ? pDC->m_hDC : ::GetDC(NULL);
    // Tenths of a point to logical units of the DC.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), nPointSize, 720)};
    POINT origin = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &origin, 1);
    lf.lfHeight = -abs(pt.y - origin.y);
    if (pDC == NULL)
        ::ReleaseDC(NULL, hDC);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC != NULL ? pDC->m_hDC : NULL));
}
