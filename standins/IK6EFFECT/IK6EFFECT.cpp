// IK6EFFECT.DLL: colour depth and rotation.
#include "IK6Imaging.h"
#include "Picture.h"
#include "StandinLog.h"

namespace {
const char kLibrary[] = "IK6EFFECT";
}

VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKConvertColor(HGLOBAL image, int bitsPerPixel, int reserved1, int reserved2,
                                                        int threshold, int reserved3, int reserved4, int reserved5,
                                                        int reserved6)
{
    HGLOBAL result = nullptr;
    int forced = 0;
    if (vxstandin::ForcedAnswer("IKConvertColor", &forced))
    {
        result = (HGLOBAL)(INT_PTR)forced;
    }
    else
    {
        ik6::Picture in, out;
        if (ik6::ReadDibHandle(image, in) && ik6::ConvertDepth(in, bitsPerPixel, threshold, out))
            result = ik6::NewDibHandle(out);
    }
    vxstandin::LogCall(kLibrary, "IKConvertColor(%p, %d, %d, %d, %d, %d, %d, %d, %d) = %p", (void*)image, bitsPerPixel,
                       reserved1, reserved2, threshold, reserved3, reserved4, reserved5, reserved6, (void*)result);
    return result;
}

VX_STANDIN_EXPORT HGLOBAL VX_STANDIN_API IKRotation(const IKImageRef* source, int angle, int mirrorLeftRight,
                                                    int mirrorTopBottom, int reserved1, int red, int green, int blue,
                                                    int, int, const char*, const char*, const char*)
{
    HGLOBAL result = nullptr;
    int forced = 0;
    if (vxstandin::ForcedAnswer("IKRotation", &forced))
    {
        result = (HGLOBAL)(INT_PTR)forced;
    }
    else
    {
        ik6::Picture in;
        if (source && ik6::ReadDibHandle(source->image, in))
        {
            uint32_t background =
                ((uint32_t)(red & 255) << 16) | ((uint32_t)(green & 255) << 8) | (uint32_t)(blue & 255);
            result = ik6::NewDibHandle(ik6::Rotate(in, angle, mirrorLeftRight == 1, mirrorTopBottom == 1, background));
        }
    }
    vxstandin::LogCall(kLibrary, "IKRotation(%p, %d, %d, %d, %d, %d, %d, %d) = %p",
                       source ? (void*)source->image : nullptr, angle, mirrorLeftRight, mirrorTopBottom, reserved1, red,
                       green, blue, (void*)result);
    return result;
}
