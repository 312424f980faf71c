#include "ProductFileSet.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductFileSet, EmptyUntilFilled)
{
    ProductFileSet files;
    for (int i = 0; i < ProductFileSet::FieldCount; i++)
        EXPECT_TRUE(files.Field(i).IsEmpty()) << i;
}

TEST(ProductFileSet, EditionValuesByPlace)
{
    const char* const expected[ProductFileSet::FieldCount] = {
        "",
        "",
        "Vextrumプロ Ver.4.0.7",
        "4.0.7",
        "",
        "",
        "VextrumPro.dat",
        "VextrumPro.dor",
        "VextrumPro.dat",
        "VextrumPro.dor",
        "VextrumPro.def",
        "VextrumPro.ior",
        "",
        "VextrumProList.dat",
        "VextrumProList.dat",
        "VextrumProMenu.dat",
        "VextrumProMenu.dor",
        "VextrumProMenuBtn.dat",
        "VextrumProMenuBtn.dor",
        "VextrumProKey.dat",
        "VextrumProKey.dor",
        "VextrumBeginner.dat",
        "VextrumBeginner.dor",
        "VextrumAdvance.dat",
        "VextrumAdvance.dor",
        "Vextrum3.dat",
        "Vextrum3.dor",
        "VextrumBeginnerList.dat",
        "VextrumAdvanceList.dat",
        "Vextrum3List.dat",
        "TovrinCopy.lst",
        "",
        "",
        "",
        "",
    };
    EXPECT_EQ(1, GetEditionFlags());
    ProductFileSet a, b;
    FillProductFileSet(a);
    FillProductFileSet(b);
    for (int i = 0; i < ProductFileSet::FieldCount; i++)
    {
        EXPECT_STREQ(expected[i], a.Field(i)) << i;
        EXPECT_STREQ(a.Field(i), b.Field(i)) << i;
    }
    EXPECT_STREQ("VextrumPro.def", a.SettingsFile);
    EXPECT_STREQ("TovrinCopy.lst", a.CopyListFile);
    EXPECT_STREQ("VextrumProKey.dat", a.KeyAssignFile);
}

} // namespace
