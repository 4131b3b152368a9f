// Both dialogs as the main window's tools open them: modally, over the main
// window, closed by OK or Cancel; Help opens the form's main help page.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SettingsWorld.h"
#include "model/clsProject.h"

namespace settings_test {
namespace {

void writeHelpMap(const ShellSandbox& box) {
    std::filesystem::create_directories(box.root() / "Rxx/config/properties");
    twtest::writeFileBytes(box.root() / "Rxx/config/properties/docs.properties",
                           "PLEXORA_MAIN_APPLICATIONDEFAULTS_HTML_KEY=main/appdefaults.html\r\n");
}

TEST(SettingsTools, TheApplicationToolShowsItsDialogModallyAndOkClosesIt) {
    ShellSandbox box;
    writeHelpMap(box);
    ASSERT_EQ(box.start(), 0);
    frmSettingsDefaultsCommon::registerForms();
    bool shown = false;
    // The handler has to be set before the tool is clicked, because it runs while the dialog is up
    // modally. It must also close the dialog itself, here by OK.
    box.ui().onModal(frmSettingsApplicationDefaults::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmSettingsApplicationDefaults&>(f);
        shown = true;
        EXPECT_EQ(d.owner(), &mdiPlexora::instance());
        EXPECT_TRUE(d.isModalShowing());
        EXPECT_TRUE(d.cmdHelp.user().click());
        EXPECT_TRUE(d.cmdOK.user().click());
    });
    EXPECT_TRUE(mdiPlexora::instance().toolBar.user().click("ID_ApplicationDefaults"));
    // Without this flag a dialog that never opened would pass unnoticed, since the expectations in
    // the handler would not have run.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(isOpen<frmSettingsApplicationDefaults>());
    EXPECT_TRUE(std::filesystem::exists(box.settingsDir() / "PlexoraSettings.xml"));
    const auto browser = box.ui().calls("browser");
    ASSERT_EQ(browser.size(), 1u);
    EXPECT_EQ(browser[0].args.at(0),
              "file://" + (box.root() / "HELP").string() + "/main/appdefaults.html?key=frmSettingsApplicationDefaults");
    // A tool without its form would still report a click, so the messages are searched as well.
    for (const auto& m : box.ui().messages()) EXPECT_EQ(m.text.find("not available yet"), std::string::npos);
}

TEST(SettingsTools, TheProjectToolShowsItsDialogModallyAndCancelClosesIt) {
    ProjectWorld w;
    const std::string series = w.project().strMachineSeries;
    frmSettingsDefaultsCommon::registerForms();
    bool shown = false;
    w.ui().onModal(frmSettingsProjectDefaults::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmSettingsProjectDefaults&>(f);
        shown = true;
        EXPECT_EQ(d.owner(), &mdiPlexora::instance());
        EXPECT_TRUE(d.tabDefaulSettings.user().clickTab(0));
        // A choice is made before Cancel so that the comparison with the saved series at the end
        // shows whether it leaked into the project.
        EXPECT_TRUE(d.cboMachineSeries.user().pick(0));
        EXPECT_TRUE(d.cmdCancel.user().click());
    });
    EXPECT_TRUE(mdiPlexora::instance().toolBar.user().click("ID_ProjectDefaults"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(isOpen<frmSettingsProjectDefaults>());
    EXPECT_EQ(w.project().strMachineSeries, series);
}

}  // namespace
}  // namespace settings_test
