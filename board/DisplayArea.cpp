#include "DisplayArea.h"

#include "GlobalState.h"
#include "Roles.h"

void ApplyDisplaySelection()
{
    int x, y, width, height;
    if (!GetSelectedDisplayArea(x, y, width, height))
        return;
    Roles::Board().SetAnnotationWindowRect(x, y, width, height);
    // The off-screen layers follow the new size.
    Roles::Board().CreateLayerBuffers();
    // Over the transparent board the new area starts in mouse mode.
    if (GetBoardMode() == TransBoard)
        Roles::Controller().SwitchToMouseMode();
}

int CheckDisplayAtStartup()
{
    EnumerateMonitors();
    if (gDisplaySettings.Number > gnMonitorCount && gnMonitorCount == 1)
    {
        int answer = MessageBoxA(NULL,
                                 "セカンダリモニタへの手書きの利用が選択されています。\r\r"
                                 "しかし、パソコン側の設定では、マルチディスプレイの設定になっていません。\r\r"
                                 "プライマリモニタだけの手書きに選択に変更してもよろしいでしょうか？",
                                 "マルチモニタ確認", MB_OKCANCEL);
        if (answer == IDOK)
        {
            gDisplaySettings.Number = 1;
            gDisplaySettings.Selection = 1;
            SaveDisplaySettings();
        }
    }
    return 1;
}
