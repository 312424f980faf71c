// What the tool-bar and pen-menu file tests share: a temporary folder, the
// prompts kept as texts, and the catalogue and launch slots put back after
// each test (the readers replace the catalogue's tool tips for the run).
#pragma once

#include "DesignerData.h"

#include "ErrorReport.h"
#include "FunctionCatalog.h"
#include "HeldValues.h"
#include "RoleFakes.h"
#include "TempFolder.h"
#include "ToolbarFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class ToolbarFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue_.Hold(FunctionCatalog);
        memset(RegisteredAppTable, 0, sizeof RegisteredAppTable);
    }
    void TearDown() override
    {
        catalogue_.PutBack();
        memset(RegisteredAppTable, 0, sizeof RegisteredAppTable);
        gstrErrorLogPath.Empty();
    }

    // Writes a fixture file into the temporary folder and answers its path.
    CString Fixture(const char* name, const std::string& bytes)
    {
        const CString path = temp_ / name;
        TempFolder::WriteFile(path, bytes);
        return path;
    }

    static const FunctionCatalogRow& Row(const char* keyword) { return FunctionCatalog[FindFunctionIndex(keyword)]; }

    TempFolder temp_;
    Registered<FakePrompts> prompts_;

private:
    HeldValues catalogue_;
};

// The file fixture with the designer's item table and per-kind buffers made.
class DesignerFileFixture : public ToolbarFileFixture
{
protected:
    void SetUp() override
    {
        ToolbarFileFixture::SetUp();
        AllocDesignerItemTable();
        AllocToolbarKindBuffers();
    }
    void TearDown() override
    {
        FreeToolbarKindBuffers();
        FreeDesignerItemTable();
        ToolbarFileFixture::TearDown();
    }
};
