// Runs code against a settings file and an in-memory copy of our own: the
// per-user settings file of the test prefix is replaced for the test and put
// back afterwards, the copy starts empty, and every section loader is back at
// its start-of-run state.
#pragma once

#include "HeldValues.h"
#include "IniFileEx.h"
#include "KeptSettingsFile.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class LoaderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kept_.reset(new KeptSettingsFile);
        path_ = kept_->Path();
        DeleteFileA(path_);
        held_.Hold(gcIniFile, CIniFileEx());
        ResetSectionLoaders();
    }
    void TearDown() override
    {
        kept_.reset();
        held_.PutBack();
        ResetSectionLoaders();
    }

    // The settings file as the loaders and the profile functions see it.
    void WriteSettingsFile(const std::string& text) { TempFolder::WriteFile(path_, text); }
    // The in-memory copy, as start-up would have read it.
    void LoadCopy(const std::string& text)
    {
        CString copy = tmp_ / "copy.ini";
        TempFolder::WriteFile(copy, text);
        gcIniFile = CIniFileEx();
        ASSERT_TRUE(gcIniFile.ReadFile(copy));
    }
    int FileInt(const char* section, const char* key, int defValue)
    {
        return (int)GetPrivateProfileIntA(section, key, defValue, path_);
    }

    TempFolder tmp_;
    CString path_;

private:
    std::unique_ptr<KeptSettingsFile> kept_;
    HeldValues held_;
};
