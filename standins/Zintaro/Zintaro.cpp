// PDF-reader bridge. No PDF reader can be driven on this platform.
#include "StandinExports.h"
#include "StandinLog.h"

int VX_STANDIN_API AcrPageCopyToClipboard(int page)
{
    int answer = VX_OFFICE_NOT_AVAILABLE;
    vxstandin::ForcedAnswer("AcrPageCopyToClipboard", &answer);
    vxstandin::LogCall("Zintaro", "AcrPageCopyToClipboard(%d) = %d", page, answer);
    return answer;
}
