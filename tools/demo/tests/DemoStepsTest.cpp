// The stand-ins' registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DemoSteps.h"
#include "TestSupport.h"
#include "app/ShellForms.h"
#include "ui/Form.h"
#include "ui/Layout.h"

namespace fs = std::filesystem;

namespace {

class BuiltStep : public ui::Form {
public:
    BuiltStep() : Form("frmStepSelectSurfaceMapPoints") { arrange({}, ui::layout::column({})); }
};

TEST(DemoSteps, AStepWhoseFormIsRegisteredKeepsIt) {
    ShellForms::reset();
    ShellForms::registerForm("frmStepSelectSurfaceMapPoints", [] { return std::make_unique<BuiltStep>(); });
    const std::vector<std::string> registered = demo::registerStepStandIns();
    std::vector<std::string> expected = demo::standInFormNames();
    // registerStepStandIns returns just the names it registered itself, in the order of
    // standInFormNames, so the name taken beforehand must be missing.
    std::erase(expected, "frmStepSelectSurfaceMapPoints");
    EXPECT_EQ(registered, expected);
    EXPECT_NE(dynamic_cast<BuiltStep*>(&ShellForms::get("frmStepSelectSurfaceMapPoints")), nullptr);
    for (const std::string& name : demo::standInFormNames()) EXPECT_TRUE(ShellForms::isRegistered(name)) << name;
    // A second registration leaves every form as it is.
    EXPECT_TRUE(demo::registerStepStandIns().empty());
    // ShellForms is shared by the whole process; forms left here would reach later tests.
    ShellForms::reset();
}

}  // namespace
