// The NDF import behind its two callers, with the real conversion: the Start
// New Project form loading a panel program of the NDF root, and the slash-P
// command line; refusals and the general error end without a project and
// without TempNDF.VX.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LifecycleTestSupport.h"
#include "NdfFileUnits.h"
#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "model/colBoards.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "lifecycle/LifecycleCommands.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "lifecycle/frmDialogOpenNDF.h"
#include "lifecycle/frmStepStartNewProject.h"

namespace fs = std::filesystem;

namespace {

class NdfImportStart : public ::testing::Test {
protected:
    NdfImportStart() {
        ProjectCommands::install(&LifecycleCommands::instance());
        // The import rebuilds the program's surface maps through the triangulation program in the home's bin.
        fs::create_directories(box.root() / "Rxx/bin");
        fs::copy_file(MESHTRIANGULATOR_PROGRAM, box.root() / "Rxx/bin/meshTriangulator");
    }
    ~NdfImportStart() override { ProjectCommands::install(&box.commands); }

    // The demo program exported into the NDF root;
    // its panel name, the first line of its DIR_ID.DAT, whose hash names its folder there.
    std::string exportDemo() {
        fs::path written;
        std::string panel;
        {
            NdfFixture fx;
            fx.buildExportDemo();
            std::string folder = mdlMain::g_strNdfRoot;
            EXPECT_TRUE(mdlNDFWrite::exportNdfs(folder, false));
            written = fs::path(folder);
            panel = mdlNDFLoad::readNormalizedLines(written / "DIR_ID.DAT", false).at(0);
            program = box.ndfFolder(panel);
            fs::create_directories(program);
            fs::copy(written, program, fs::copy_options::recursive);
        }
        return panel;
    }
    // `converted`: the conversion was made, whose file stays (the step deletes it only after a good read).
    void expectNoProject(bool converted = false) {
        EXPECT_EQ(gProject, nullptr);
        EXPECT_FALSE(g_clsPlexora->blnProjectOpen);
        EXPECT_EQ(fs::exists(box.settingsDir() / "TempNDF.VX"), converted);
    }
    void expectTheDemo() {
        ASSERT_NE(gProject, nullptr);
        EXPECT_EQ(gProject->intStateStartNewProject, 3);
        std::vector<std::string> boards;
        for (const auto& b : *gProject->colBoards()) boards.push_back(b->strName);
        EXPECT_EQ(boards, (std::vector<std::string>{"CPU", "IO"}));
        // The tuned thresholds read are mapped to their subtypes, so that an export writes them again.
        ASSERT_TRUE(gProject->colThresholdsTuned()->Exists("ORB2"));
        const auto& map = *gProject->colThresholdsTuned()->Item("ORB2")->dictSubtypeMap();
        ASSERT_TRUE(map.Exists("FINE"));
        EXPECT_EQ(map.Item("FINE"), "FINE");
        EXPECT_FALSE(fs::exists(box.settingsDir() / "TempNDF.VX"));
    }

    LifecycleSandbox box;
    fs::path program;
};

TEST_F(NdfImportStart, LoadNdfsInTheFormOpensTheProgram) {
    exportDemo();
    box.ui().onModal(frmDialogOpenNDF::kName,
                     [](ui::Form& f) { static_cast<frmDialogOpenNDF&>(f).cmdOpen.user().click(); });
    box.ui().onModal(frmStepStartNewProject::kName, [](ui::Form& f) {
        auto& d = static_cast<frmStepStartNewProject&>(f);
        d.optNDF.user().click();
        d.cmdSelectFile.user().click();
        d.cmdOK.user().click();
        if (d.isLoaded() && d.visible()) d.cmdCancel.user().click();
    });
    mdlSaveLoad::startNewProject();
    expectTheDemo();
    // The demo's top map (three points on one line and two that round to one) cannot be meshed at 20 degrees;
    // the rebuild of its surface map says so and keeps the map out.
    for (const auto& m : box.ui().messages())
        if (m.text != "ERROR: No triangle meets the minimum mesh angle of 20 degrees.\r") ADD_FAILURE() << "box: " << m.text;
}

TEST_F(NdfImportStart, TheSlashPCommandLineOpensTheProgram) {
    const std::string panel = exportDemo();
    box.ui().answerMessage(ui::MsgResult::Yes,
                           "The panel " + compat::upperCase(panel) + " is currently loaded by the K7R System Software.\r\n\r\n"
                           "Would you like Tracewise to load this panel?",
                           "Confirm existing panel load");
    ShellForms::dropAll();  // start-up loads the main window afresh
    ASSERT_EQ(box.start("/P\"" + panel + "\""), 0);
    expectTheDemo();
    EXPECT_TRUE(box.ui().pendingAnswers().empty());
}

// A panel program an export that was stopped left under an aside name is put
// back, with a box, by the start of the program (the command line then finds
// it) and by the NDF import's list (which then lists it).
TEST_F(NdfImportStart, AProgramAnExportLeftAsideIsPutBackByTheStartAndTheImport) {
    const std::string panel = exportDemo();
    const fs::path aside = program.parent_path() / (program.filename().string() + ".inuse-4-2");
    const std::string told = "The panel program " + program.string() + " was left under " + aside.string() +
                             " by an export that was stopped.\r\n\r\nIt was put back in its place.";
    fs::rename(program, aside);
    box.ui().answerMessage(ui::MsgResult::Ok, told, "K7R Tracewise");
    box.ui().answerMessage(ui::MsgResult::Yes,
                           "The panel " + compat::upperCase(panel) + " is currently loaded by the K7R System Software.\r\n\r\n"
                           "Would you like Tracewise to load this panel?",
                           "Confirm existing panel load");
    ShellForms::dropAll();
    ASSERT_EQ(box.start("/P\"" + panel + "\""), 0);
    expectTheDemo();
    EXPECT_TRUE(box.ui().pendingAnswers().empty());
    EXPECT_FALSE(fs::exists(aside));

    fs::rename(program, aside);
    box.ui().answerMessage(ui::MsgResult::Ok, told, "K7R Tracewise");
    std::string listed;
    box.ui().onModal(frmDialogOpenNDF::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogOpenNDF&>(f);
        for (int row = 1; row < d.fgOpenNDF.rows(); ++row) listed += d.fgOpenNDF.text(row, 2) + ";";
        d.cmdCancel.user().click();
    });
    std::string folder, name;
    frmDialogOpenNDF::OpenNDFFile(folder, name, nullptr);
    EXPECT_EQ(listed, program.filename().string() + ";");
    EXPECT_TRUE(box.ui().pendingAnswers().empty());
    EXPECT_TRUE(fs::is_directory(program));
    EXPECT_FALSE(fs::exists(aside));
}

// The temporaries of the converted CAD file that killed imports left in the
// settings folder go with the next conversion; one a running import writes
// (held by its writer) and those of other files stay.
TEST_F(NdfImportStart, AConversionRemovesTheTemporariesKilledImportsLeft) {
    exportDemo();
    const fs::path settings = box.settingsDir();
    const char* const stale[] = {".TempNDF.VX.0123456789abcdef.tmp", ".tempndf.vx.fedcba9876543210.tmp"};
    const char* const others[] = {".Other.VX.0123456789abcdef.tmp", ".TempNDF.VX.tmp", "TempNDF.VX.0123456789abcdef.tmp"};
    for (const char* name : stale) twtest::writeFileBytes(settings / name, "killed");
    for (const char* name : others) twtest::writeFileBytes(settings / name, "other");
    compat::AtomicFileWriter running(settings / "TempNDF.VX");
    running.writeLine("being written");
    std::vector<fs::path> before;
    for (const auto& e : fs::directory_iterator(settings))
        if (compat::isHeld(e.path())) before.push_back(e.path());
    ASSERT_EQ(before.size(), 1u);

    ASSERT_TRUE(ProjectCommands::current().ImportNDFThroughVIRDEX(program.string() + "/"));
    for (const char* name : stale) EXPECT_FALSE(fs::exists(settings / name)) << name;
    for (const char* name : others) EXPECT_TRUE(fs::exists(settings / name)) << name;
    EXPECT_TRUE(fs::exists(before[0]));
}

// Refusals of the conversion and the reader's general error, through the form's NDF route.
TEST_F(NdfImportStart, RefusalsAndTheGeneralErrorShowTheirTextsAndEndWithoutAProject) {
    const std::string panel = exportDemo();
    const auto write = [&](const std::string& relative, const std::string& text) {
        twtest::writeFileBytes(program / relative, text);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string text;  // the box; for the general error its start
        bool logged;
    };
    const std::string generalError =
        "The panel program you selected is malformed.\r\nPlease fix the problem and try again.\r\n\r\n";
    const Case cases[] = {
        {"calibration program", [&] { write("CALIB/fov_data.ndf", "x\r\n"); },
         "The selected panel program cannot be loaded into Tracewise because it contains an FOV file in the board "
         "directory.\n\nThis program is probably used for calibrating the K7R and should not be modified.",
         false},
        {"no pad files",
         [&] {
             for (const char* f : {"algslice.ndf", "landpat.ndf", "padgeom.ndf"}) fs::remove(program / f);
         },
         "PANEL LEVEL NDF FILES ARE MISSING.", false},
        {"a side without board.ndf",
         [&] {
             fs::remove(program / "algslice.ndf");
             fs::create_directories(program / "EMPTYSIDE");
         },
         "A BOARD DIRECTORY IS MISSING BOARD.NDF.", false},
        // Not this system's program (no project.tracewise, no DIR_ID.DAT: no checksum test, no cleaner):
        // the converter passes over .ROTATION, the reader does not.
        {"general error",
         [&] {
             fs::remove(program / "project.tracewise");
             fs::remove(program / "DIR_ID.DAT");
             std::string text = twtest::readFileBytes(program / "panel.ndf");
             text.insert(text.find(".CHECKSUM"), ".ROTATION: x\r\n");
             write("panel.ndf", text);
         },
         generalError, true},
    };
    const fs::path saved = box.root() / "saved";
    fs::copy(program, saved, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(program);
        fs::copy(saved, program, fs::copy_options::recursive);
        fs::remove(FileUtilk7r::getErrorLogPath());
        box.ui().clearRecords();
        c.change();
        fs::remove(box.settingsDir() / "TempNDF.VX");
        frmStepStartNewProject::instance().reloadProjectFromNdfFiles(panel);
        expectNoProject(c.logged);
        const auto messages = box.ui().messages();
        ASSERT_FALSE(messages.empty());
        if (c.logged) {
            EXPECT_TRUE(messages.back().text.starts_with(c.text)) << messages.back().text;
            // The error's description names the file and the line.
            EXPECT_NE(messages.back().text.find("panel.ndf"), std::string::npos) << messages.back().text;
            EXPECT_NE(twtest::readFileBytes(FileUtilk7r::getErrorLogPath()).find("general error reading NDF files"),
                      std::string::npos);
        } else {
            EXPECT_EQ(messages.back().text, c.text);
        }
    }
}

// A byte no writer of the program puts in a line (a control byte but the tab,
// one Windows-1252 leaves undefined), in any text file of the program, the
// trailer made anew so that no checksum test or cleaner stops it, is refused
// before any reader or the converter reads the program: the box names the
// file, the line and the character with its true reason, and no project is
// made. The converter reads but some of the files (not subtypes.ndf, whose
// readers would take the byte into a subtype's name). A tab between two fields
// is the format's separator, and the program loads.
TEST_F(NdfImportStart, AByteTheWritersRefuseInAnyFileIsRefusedNamingTheFileLineAndCharacter) {
    const std::string panel = exportDemo();
    // The file with `byte` after the first two characters of its first record line, the trailer made anew;
    // the number of that line.
    const auto spoil = [](const fs::path& file, const std::string& byte) {
        std::vector<std::string> lines = ndftest::lines(file);
        size_t spoilt = 0;
        while (spoilt < lines.size() && (lines[spoilt].size() < 3 || lines[spoilt][0] == '#')) ++spoilt;
        EXPECT_LT(spoilt, lines.size()) << file;
        if (spoilt == lines.size()) return size_t{0};
        lines[spoilt].insert(2, byte);
        ndftest::writeSigned(file, lines);
        return spoilt + 1;
    };
    const auto isText = [](const fs::path& f) {
        const std::string upper = compat::upperCase(f.filename().string());
        return upper.ends_with(".NDF") || upper == "PROJECT.TRACEWISE" || upper == "DIR_ID.DAT";
    };
    std::vector<fs::path> files;
    for (const fs::path& f : mdlNDFLoad::programEntries(program, false))
        if (isText(f)) files.push_back(fs::relative(f, program));
    const fs::path side = mdlNDFLoad::programEntries(program, true).at(0);
    for (const char* name : {"board.ndf", "componen.ndf", "pins.ndf", "DIR_ID.DAT"})
        files.push_back(fs::relative(side, program) / name);
    ASSERT_GE(files.size(), 14u);
    const std::string bytes[] = {std::string(1, '\0'), "\x01", "\x1F", "\x7F", "\x81"};
    const fs::path saved = box.root() / "saved";
    fs::copy(program, saved, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(program);
        fs::copy(saved, program, fs::copy_options::recursive);
        box.ui().clearRecords();
        fs::remove(box.settingsDir() / "TempNDF.VX");
    };
    for (size_t i = 0; i < files.size() * 2; ++i) {
        const fs::path& file = files[i % files.size()];
        const std::string& byte = bytes[i % std::size(bytes)];
        const auto b = static_cast<unsigned char>(byte[0]);
        SCOPED_TRACE(file.string() + " " + compat::characterCode(b));
        restore();
        const size_t line = spoil(program / file, byte);
        frmStepStartNewProject::instance().reloadProjectFromNdfFiles(panel);
        expectNoProject();
        const auto messages = box.ui().messages();
        ASSERT_FALSE(messages.empty());
        const std::string why = b == 0x81 ? " has no form in Windows-1252, the code page of its files"
                                          : " is a control character, which its files cannot carry";
        EXPECT_EQ(messages.back().text, "The panel program in " + program.string() + "/ cannot be loaded:\r\n\r\n" +
                                            (program / file).string() + ": line " + std::to_string(line) +
                                            ": the character " + compat::characterCode(b) + why +
                                            ".\r\n\r\nThe program is not loaded.");
        EXPECT_EQ(messages.size(), 1u) << messages.front().text;
    }
    // A tab in place of the blank between a component's first two fields.
    restore();
    const fs::path componen = side / "componen.ndf";
    std::string text = twtest::readFileBytes(componen);
    const size_t record = text.find("\r\n@") + 2;
    text[text.find(' ', record)] = '\t';
    twtest::writeFileBytes(componen, text);
    spoil(componen, "");
    frmStepStartNewProject::instance().reloadProjectFromNdfFiles(panel);
    expectTheDemo();
}

}  // namespace
