#include "MainDialogSeam.h"

#include "BoardWindow.h"
#include "FigureDlg.h"
#include "FunctionDispatch.h"
#include "ProgramLaunchers.h"
#include "SettingsFile.h"
#include "ShapeDlg.h"
#include "ThumbDlg.h"
#include "VextrumDlg.h"

namespace {

class CRealMainDialogSeam : public IMainDialogSeam
{
public:
    LRESULT SendCommand(int id, int code, LPARAM value) override { return SendAnnCommand(id, code, value); }
    void RunKeyword(CVextrumDlg& dlg, const char* keyword) override { dlg.ExecuteFunctionByName(keyword); }
    HRESULT StartProgram(const char* path, DWORD milliseconds) override { return ::StartProgram(path, milliseconds); }
    BOOL ShellOpen(const char* file) override
    {
        return reinterpret_cast<INT_PTR>(::ShellExecuteA(NULL, "open", file, NULL, NULL, SW_SHOW)) > 32;
    }

    INT_PTR RunPenDialog(PenDialogKind which, PenDialogValues& values) override
    {
        return ::RunPenDialog(which, values);
    }
    INT_PTR RunEraserDialog() override { return ::RunEraserDialog(); }

    INT_PTR RunFigureDefaultsDialog(FigureDialogValues& values) override
    {
        CFigureSetDlg dlg;
        dlg.SetFigureKind(values.kind);
        dlg.SetColor(values.color);
        dlg.SetWidth(values.width);
        dlg.m_nMarker = values.marker;
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK)
        {
            values.kind = dlg.GetFigureKind();
            values.color = dlg.GetColor();
            values.width = dlg.GetWidth();
            values.marker = dlg.m_nMarker;
        }
        return result;
    }

    INT_PTR RunFigureDialog(FigureDialogValues& values) override
    {
        CFigureDlg dlg;
        dlg.SetColor(values.color);
        dlg.SetWidth(values.width);
        dlg.m_nMarker = values.marker;
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK)
        {
            values.color = dlg.GetColor();
            values.width = dlg.GetWidth();
            values.marker = dlg.m_nMarker;
        }
        return result;
    }

    INT_PTR RunShapeDialog(ShapeBlock& block) override
    {
        CShapeDlg dlg(block);
        return dlg.DoModal();
    }

    INT_PTR RunPictureGallery(const PictureGalleryRequest& request, PictureGalleryChoice& choice) override
    {
        // A given folder is the background folder; the remembered graphics
        // folder is the capture load's, which shows that folder only. The
        // dialog's rotate button stays hidden: pictures load unturned.
        CThumbDlg dlg;
        dlg.m_strBackgroundFolder = request.folder;
        dlg.m_bStartFromSetting = request.remembered;
        if (request.remembered && request.graphics)
        {
            dlg.m_nPurpose = CThumbDlg::PurposeCaptureLoad;
            dlg.m_bFixedFolder = TRUE;
        }
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK)
        {
            choice.folder = dlg.m_strFolder;
            choice.names.RemoveAll();
            for (int i = 0; i < static_cast<int>(dlg.m_chosenNames.GetSize()); ++i)
                choice.names.Add(dlg.m_chosenNames[i]);
            choice.angle = dlg.m_nAngle;
            choice.fitMode = dlg.m_nFitMode;
        }
        return result;
    }
};

} // namespace

IMainDialogSeam& RealMainDialogSeam()
{
    static CRealMainDialogSeam seam;
    return seam;
}
