#pragma once
#include "app/windows.h"
#include "common/testutil.h"
#include "common/widgets/windowtest.h"
#include "frame/program.h"
#include "startup/tarnstart.h"

#include <gtest/gtest.h>
#include <string>

// The program of a fresh demo installation started as at the screen, in the
// language of the parameter (1 German, 2 English), its questions asked in
// real windows.
class DemoWindowsTest : public ::testing::TestWithParam<int> {
public:
    // The name of a test's language, for INSTANTIATE_TEST_SUITE_P.
    static std::string languageName(const ::testing::TestParamInfo<int>& i)
    {
        return i.param == 2 ? "English" : "German";
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(inst.ok());
        ASSERT_EQ(Main(inst.programFile(), QString()).action, StartAction::ShowMain);
        lang = GetParam();
        prog().LangNr = lang;
        prog().LangDir = lang == 2 ? QStringLiteral("de\\") : QStringLiteral("dd\\");
        registerWindows(qt);
        sp.program().ui = &qt;
    }
    void TearDown() override { sp.program().ui = &sp.ui(); }

    testutil::TempInstallation inst;
    testutil::ScriptedProgram sp;
    RecordingQt qt;
    int lang = 1;
};
