#include "ProductFileSet.h"

namespace {

CString ProductFileSet::*const kFields[ProductFileSet::FieldCount] = {
    &ProductFileSet::Reserved0,
    &ProductFileSet::MiniToolbarCaption,
    &ProductFileSet::ProductTitle,
    &ProductFileSet::ProductVersion,
    &ProductFileSet::Reserved4,
    &ProductFileSet::Reserved5,
    &ProductFileSet::ToolbarFile,
    &ProductFileSet::ToolbarDefaultFile,
    &ProductFileSet::GlassToolbarFile,
    &ProductFileSet::GlassToolbarDefaultFile,
    &ProductFileSet::SettingsFile,
    &ProductFileSet::SettingsDefaultFile,
    &ProductFileSet::Reserved12,
    &ProductFileSet::ToolbarListFile,
    &ProductFileSet::GlassToolbarListFile,
    &ProductFileSet::ContextMenuFile,
    &ProductFileSet::ContextMenuDefaultFile,
    &ProductFileSet::MenuButtonFile,
    &ProductFileSet::MenuButtonDefaultFile,
    &ProductFileSet::KeyAssignFile,
    &ProductFileSet::KeyAssignDefaultFile,
    &ProductFileSet::BeginnerToolbarFile,
    &ProductFileSet::BeginnerToolbarDefaultFile,
    &ProductFileSet::AdvanceToolbarFile,
    &ProductFileSet::AdvanceToolbarDefaultFile,
    &ProductFileSet::Level3ToolbarFile,
    &ProductFileSet::Level3ToolbarDefaultFile,
    &ProductFileSet::BeginnerListFile,
    &ProductFileSet::AdvanceListFile,
    &ProductFileSet::Level3ListFile,
    &ProductFileSet::CopyListFile,
    &ProductFileSet::ThumbFile,
    &ProductFileSet::ThumbBackFile,
    &ProductFileSet::ExtraSettingsFile,
    &ProductFileSet::StampListFile,
};

} // namespace

const CString& ProductFileSet::Field(int index) const
{
    ASSERT(index >= 0 && index < FieldCount);
    return this->*kFields[index];
}

int GetEditionFlags()
{
    return 1;
}

void FillProductFileSet(ProductFileSet& files)
{
    if (GetEditionFlags() != 1)
        return;
    files.ProductTitle = "Vextrumプロ Ver.4.0.7";
    files.ProductVersion = "4.0.7";
    files.ToolbarFile = "VextrumPro.dat";
    files.ToolbarDefaultFile = "VextrumPro.dor";
    files.GlassToolbarFile = "VextrumPro.dat";
    files.GlassToolbarDefaultFile = "VextrumPro.dor";
    files.SettingsFile = "VextrumPro.def";
    files.SettingsDefaultFile = "VextrumPro.ior";
    files.ToolbarListFile = "VextrumProList.dat";
    files.GlassToolbarListFile = "VextrumProList.dat";
    files.ContextMenuFile = "VextrumProMenu.dat";
    files.ContextMenuDefaultFile = "VextrumProMenu.dor";
    files.MenuButtonFile = "VextrumProMenuBtn.dat";
    files.MenuButtonDefaultFile = "VextrumProMenuBtn.dor";
    files.KeyAssignFile = "VextrumProKey.dat";
    files.KeyAssignDefaultFile = "VextrumProKey.dor";
    files.BeginnerToolbarFile = "VextrumBeginner.dat";
    files.BeginnerToolbarDefaultFile = "VextrumBeginner.dor";
    files.AdvanceToolbarFile = "VextrumAdvance.dat";
    files.AdvanceToolbarDefaultFile = "VextrumAdvance.dor";
    files.Level3ToolbarFile = "Vextrum3.dat";
    files.Level3ToolbarDefaultFile = "Vextrum3.dor";
    files.BeginnerListFile = "VextrumBeginnerList.dat";
    files.AdvanceListFile = "VextrumAdvanceList.dat";
    files.Level3ListFile = "Vextrum3List.dat";
    files.CopyListFile = "TovrinCopy.lst";
}
