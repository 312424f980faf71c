// IK6COM.DLL: handles and the clipboard picture.
#include "IK6Imaging.h"
#include "Picture.h"
#include "StandinLog.h"

#include <cstring>

namespace {
const char kLibrary[] = "IK6COM";
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKFreeMemory(HGLOBAL image)
{
    int answer = 0;
    if (!vxstandin::ForcedAnswer("IKFreeMemory", &answer) && image)
        answer = GlobalFree(image) == nullptr ? 1 : 0;
    vxstandin::LogCall(kLibrary, "IKFreeMemory(%p) = %d", (void*)image, answer);
    return answer;
}

VX_STANDIN_EXPORT int VX_STANDIN_API IKGetImageType(HGLOBAL image, IKImageInfo* info)
{
    int answer = 0;
    if (!vxstandin::ForcedAnswer("IKGetImageType", &answer) && info)
    {
        // The header alone decides; the DIB's bits are checked for size too.
        ik6::Picture pic;
        if (ik6::ReadDibHandle(image, pic))
        {
            std::memset(info, 0, sizeof *info);
            info->bitsPerPixel = (uint16_t)pic.bitCount;
            info->width = pic.width;
            info->height = pic.height;
            info->typeCode = IK_TYPE_BMP;
            answer = 1;
        }
    }
    vxstandin::LogCall(kLibrary, "IKGetImageType(%p) = %d", (void*)image, answer);
    return answer;
}

VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKGetFromClipBrd(HWND owner, int reserved1, int reserved2, int reserved3,
                                                          int reserved4)
{
    HGLOBAL result = nullptr;
    int forced = 0;
    if (vxstandin::ForcedAnswer("IKGetFromClipBrd", &forced))
    {
        result = (HGLOBAL)(INT_PTR)forced;
    }
    else if (OpenClipboard(owner))
    {
        // The system makes CF_DIB from a bitmap or a version 5 DIB on demand.
        HGLOBAL data = GetClipboardData(CF_DIB);
        ik6::Picture pic;
        if (data && ik6::ReadDibHandle(data, pic))
            result = ik6::NewDibHandle(pic);
        CloseClipboard();
    }
    vxstandin::LogCall(kLibrary, "IKGetFromClipBrd(%p, %d, %d, %d, %d) = %p", (void*)owner, reserved1, reserved2,
                       reserved3, reserved4, (void*)result);
    return result;
}
