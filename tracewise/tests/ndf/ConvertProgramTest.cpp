// The conversion of a panel program into CAD data: the folder's checks, the
// NDF cleaner and its replies, and the converter's members in their order.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/ScopedDirectories.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/WorkHold.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "ndf/RecordingNdfFeedback.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/mdlCheckSum.h"
#include "project/mdlNDFLoadConvert.h"
#include "ndftovx/NdfToVx.h"

namespace {

namespace fs = std::filesystem;

// A converter that records its calls and fails the member named `failing`.
class FakeConverter : public ndftovx::Application {
public:
    // The call list and the import hook are held by reference, so the fake must not outlive the
    // fixture that owns them. The failing member and the version are copied when the fake is made,
    // so a test has to set them before it starts the import.
    FakeConverter(std::vector<std::string>& calls, std::string failing, int16_t major, int16_t minor,
                  const std::function<void()>& atImport)
        : calls_(calls), failing_(std::move(failing)), major_(major), minor_(minor), atImport_(atImport) {}
    int16_t HideVIRDEX(bool) override { return call("HideVIRDEX"); }
    int16_t SplashMin() override { return call("SplashMin"); }
    int16_t SplashMessage(const std::string& text) override { return call("SplashMessage " + text); }
    // The version is handed out before the result is decided, so the caller receives the numbers
    // even when this member is set to fail.
    int16_t GetAPIVersion(int16_t& major, int16_t& minor) override {
        major = major_;
        minor = minor_;
        return call("GetAPIVersion");
    }
    // The hook runs before the call is recorded, at the point where a real converter would be
    // reading the folder. A test uses it to act while the import is still under way.
    int16_t Import(int16_t format, std::string& folder, const std::string&) override {
        if (atImport_) atImport_();
        return call("Import " + std::to_string(format) + " " + folder);
    }
    // The id is an arbitrary value that the import has to pass on: "AutoBoardOrigin 7" in the
    // recorded calls shows that it did.
    int16_t GetActiveFile(int32_t& id) override {
        id = 7;
        return call("GetActiveFile");
    }
    int16_t AutoBoardOrigin(int32_t& id, bool, bool) override { return call("AutoBoardOrigin " + std::to_string(id)); }
    // The file is written even when the member is set to fail. A test that expects no output must
    // therefore see to it that this member is not reached.
    int16_t SaveDataFileAs(const std::string& path) override {
        twtest::writeFileBytes(path, "VX");
        return call("SaveDataFileAs");
    }
    int16_t Exit() override { return call("Exit"); }

private:
    // Matches by prefix, because some entries carry arguments: "Import" also fails "Import 44
    // /path/". An empty name would be a prefix of every entry, hence the second condition. A
    // refused member gives -3 and a reason such as "Import refused", which the import shows in its
    // box.
    int16_t call(const std::string& what) {
        calls_.push_back(what);
        return what.rfind(failing_, 0) == 0 && !failing_.empty() ? fail(-3, failing_ + " refused") : 0;
    }
    std::vector<std::string>& calls_;
    std::string failing_;
    int16_t major_, minor_;
    const std::function<void()>& atImport_;
};

// Gives each test a temporary root with a release tree, an empty program folder and a factory that
// hands the import a fake converter. Tests fill the folder, optionally install a fake cleaner, run
// the import and then look at the calls, the boxes and the files.
class ConvertProgram : public ::testing::Test {
protected:
    // The members are already constructed when the body runs, so the root can be set here. The
    // folder of the error log is made beforehand because one test reads the log back.
    ConvertProgram() {
        ScopedDirectories::useRoot(root.str());
        ScopedDirectories::makeReleaseTree(root.path());
        fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
        folder = (root.path() / "program").string();
        fs::create_directories(folder);
        // The lambda reads the fixture's members each time a converter is made, so a change to the
        // failing member or the version between two imports takes effect on the next one.
        previous_ = ndftovx::setFactory([this] {
            return std::make_unique<FakeConverter>(calls, failing, major, minor, atImport);
        });
        // The fake cleaner's script is written here.
        fs::create_directories(fs::path(mdlMain::g_strRelRoot) / "bin");
    }
    // The installed factory captures this fixture, so it has to be replaced before the fixture is
    // gone.
    ~ConvertProgram() override { ndftovx::setFactory(previous_); }

    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((fs::path(folder) / relative).parent_path());
        twtest::writeFileBytes(fs::path(folder) / relative, text);
    }
    // A file with a good checksum trailer.
    void writeSigned(const std::string& relative, const std::vector<std::string>& lines) {
        // The checksum is a running sum shared by the whole module. Without the reset, the lines
        // of the file signed before would count in this one too. Lines are added without their
        // line ends, and neither the blank line nor the trailer itself is part of the sum.
        mdlCheckSum::resetChecksum();
        std::string text;
        for (const std::string& l : lines) {
            mdlCheckSum::addLineToChecksum(l);
            text += l + "\r\n";
        }
        write(relative, text + "\r\n.CHECKSUM: " + mdlCheckSum::computeChecksum() + "\r\n");
    }
    // A program of this system: every file signed, the side folder "s1".
    void ownProgram(const std::string& name = "DEMO PANEL") {
        // The blanks around the name are deliberate: the cleaner must receive the name without
        // them.
        write("DIR_ID.DAT", "  " + name + "  \r\n");
        for (const char* f : {"algslice.ndf", "fov_data.ndf", "project.tracewise", "panel.ndf"})
            writeSigned(f, {std::string(".FILE: ") + f});
        // This file and the two XML files carry no trailer, and the program still passes as good
        // without the cleaner being run.
        write("xout.ndf", "1 1\r\n");
        write("splitComponentMappings.xml", "<x/>\r\n");
        write("ComponentChanges.xml", "<x/>\r\n");
        write("s1/DIR_ID.DAT", "B_A1\r\n");
        // The board places U1, which is what makes componen.ndf and pins.ndf necessary for this
        // side.
        writeSigned("s1/board.ndf", {"@U1 1000 1000 0 LP2"});
        writeSigned("s1/componen.ndf", {"@U1 TRUE P2 SM 0"});
        writeSigned("s1/pins.ndf", {"@U1 1 \"1\""});
    }
    // The fake cleaner: records its arguments, prints `reply` and exits with `code`.
    void cleaner(const std::string& reply, int code = 0) {
        const fs::path script = fs::path(mdlMain::g_strRelRoot) / "bin" / "serverRelay";
        // The reply goes through a file of its own, so that quotes, line breaks or a megabyte of
        // text need no quoting in the script.
        twtest::writeFileBytes(root.path() / "reply.txt", reply);
        // Each argument is printed on a line of its own, which shows where one argument ends and
        // the next begins. The output is appended, so a second run would add further lines, and a
        // test can tell one run from two.
        twtest::writeFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                                           (root.path() / "cleaner.args").string() + "'\ncat '" +
                                           (root.path() / "reply.txt").string() + "'\nexit " +
                                           std::to_string(code) + "\n");
        ::chmod(script.c_str(), 0755);
    }
    // An empty result means that the script has not been started in this test, since the file
    // appears only when it runs.
    std::string cleanerArgs() const {
        const fs::path f = root.path() / "cleaner.args";
        return fs::exists(f) ? twtest::readFileBytes(f) : "";
    }
    // The import changes its argument, adding a slash at the end, so it works on a copy and the
    // fixture's folder stays as the tests build paths from it.
    bool import() {
        std::string f = folder;
        return mdlNDFLoad::ImportNDFThroughVIRDEX(f, feedback);
    }
    // Each text ends with a bar, so comparing the whole string checks the number of boxes as well
    // as their wording.
    std::string boxes() const {
        std::string all;
        for (const auto& b : feedback.boxes) all += b.text + "|";
        return all;
    }

    // Declared first and so destroyed last: the temporary folder outlasts the other members of
    // this class that depend on paths in it.
    twtest::TempDir root;
    ScopedDirectories directories;
    std::string folder;
    RecordingNdfFeedback feedback;
    std::vector<std::string> calls;
    std::string failing;
    // The lowest version the import accepts; 1.22 is refused.
    int16_t major = 1, minor = 23;
    std::function<void()> atImport;  // while the converter reads the folder

private:
    ndftovx::Factory previous_;
};

TEST_F(ConvertProgram, AGoodProgramOfThisSystemGoesToTheConverterWithoutCleaner) {
    ownProgram();
    // This reply would let a cleaner run succeed, so the empty argument record below proves that
    // the cleaner was not needed, not that it failed.
    cleaner("Command was successful");
    std::string f = folder;
    ASSERT_TRUE(mdlNDFLoad::ImportNDFThroughVIRDEX(f, feedback)) << boxes();
    EXPECT_EQ(f, folder + "/");
    EXPECT_EQ(cleanerArgs(), "");
    // The exact sequence matters: the version is asked before anything is imported, the file id is
    // obtained before the origin is set for it, and saving comes before the exit.
    const std::vector<std::string> expected = {"HideVIRDEX",
                                               "SplashMin",
                                               "SplashMessage Corvane Inspection Systems - NDF Loading In Process",
                                               "GetAPIVersion",
                                               "Import 44 " + folder + "/",
                                               "GetActiveFile",
                                               "AutoBoardOrigin 7",
                                               "SaveDataFileAs",
                                               "Exit"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(feedback.convertedFileName, mdlMain::g_strSettingsDir + "/TempNDF.VX");
    EXPECT_TRUE(feedback.boxes.empty());
}

TEST_F(ConvertProgram, AHandEditedFileRunsTheCleanerOnceWithItsArgumentVector) {
    // The semicolon, the dollar sign and the blanks would mean something to a shell. The name has
    // to arrive as one unchanged argument.
    const std::string name = "Line 3; $(touch x) panel";
    ownProgram(name);
    // Replaces the signed file with one that has no trailer, so the check of this file fails and
    // the cleaner is called for.
    write("s1/componen.ndf", "@U1 FALSE P2 SM 0\r\n");
    cleaner("  Command was successful  ");
    ASSERT_TRUE(import()) << boxes();
    // Two lines stand for two arguments and for a single run, since a second run would have
    // appended its own.
    EXPECT_EQ(cleanerArgs(), "writeCleanNdfsForTracewise\n" + name + "\n");
    EXPECT_EQ(twtest::readFileBytes(fs::path(mdlMain::g_strSettingsDir) / "temp.bat"),
              "serverRelay writeCleanNdfsForTracewise \"" + name + "\"\r\n");
    // Had a shell expanded the name with the panel folder as its working folder, touch would have
    // left this file.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "x"));
}

// The import holds the panel folder as an export does, from its checks to the
// converter's end: another program's export that starts while the converter
// reads is refused and leaves the program as it was; while another program's
// export holds the folder, the import waits for it a moment, then says so and
// reads, runs and renames nothing.
TEST_F(ConvertProgram, TheReadHoldsThePanelFolderAgainstAnotherProgramsExport) {
    // The folder the fixture's project "Demo" exports into.
    const fs::path ndfRoot = root.path() / "NDF";
    // The folder must bear the name the export derives from the project name; otherwise the two
    // programs would work on different folders and there would be no conflict to test.
    folder = (ndfRoot / mdlMain::getHashName("Demo", 8)).string();
    ownProgram("Demo");
    write("DIR_ID.DAT", "Demo\r\n");  // as the export writes it
    cleaner("Command was successful");
    const std::string panel = twtest::readFileBytes(fs::path(folder) / "panel.ndf");
    // The other program's export: 0 refused as the box says, 1 exported, 2 refused otherwise.
    const std::string refused = "The panel program " + folder +
                                " is being exported or loaded by another program right now.\r\n\r\nExport again "
                                "when that is over.";
    // Runs in a child process, because the hold is to be tested against another program. Only the
    // exit status comes back, so it encodes the outcome. Leaving through _exit skips the
    // destructors, so the child does no cleaning up of its own.
    const auto otherExport = [&] {
        return twtest::exitStatusInChild([&] {
            NdfFixture fx;
            fx.buildExportDemo();
            std::string into = ndfRoot.string();
            const bool exported = mdlNDFWrite::exportNdfs(into, false);
            const bool told = !fx.feedback.boxes.empty() && fx.feedback.boxes.front().text == refused;
            ::_exit(exported ? 1 : told ? 0 : 2);
        });
    };
    // Not an exit status of the export, so the check for 0 also fails if the hook was not reached.
    int other = -1;
    atImport = [&] { other = otherExport(); };
    ASSERT_TRUE(import()) << boxes();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(twtest::readFileBytes(fs::path(folder) / "panel.ndf"), panel);
    // The fixture's program does not contain landpat.ndf, so finding it would mean that the
    // refused export had written something.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "landpat.ndf"));  // none of the export's files
    // Without an enclosing NdfImportHold the folder is free again as soon as the conversion
    // returns.
    EXPECT_FALSE(compat::isHeld(folder));

    // Another program's export holds the folder: refused before anything is read.
    atImport = nullptr;
    calls.clear();
    // The first import left this file. It is removed so that its absence further down says
    // something about the refused import.
    fs::remove(fs::path(mdlMain::g_strSettingsDir) / "TempNDF.VX");
    feedback.boxes.clear();
    write("s1/componen.ndf", "@U1 FALSE P2 SM 0\r\n");  // fails its checksum: the cleaner would run
    {
        // Lives until the end of the inner block, so the later import finds the folder free.
        const compat::WorkHold exporting(folder);
        ASSERT_TRUE(exporting.held());
        EXPECT_FALSE(import());
    }
    EXPECT_EQ(boxes(), "The panel program " + folder +
                           " is being exported or loaded by another program right now.\r\n\r\nLoad it again "
                           "when that is over.|");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(cleanerArgs(), "");
    EXPECT_FALSE(fs::exists(fs::path(mdlMain::g_strSettingsDir) / "TempNDF.VX"));
    feedback.boxes.clear();
    EXPECT_TRUE(import()) << boxes();
    // The record holds one run only, the one of the import just made; the refused import added
    // nothing.
    EXPECT_EQ(cleanerArgs(), "writeCleanNdfsForTracewise\nDemo\n");

    // Within an NdfImportHold the hold lasts past the conversion, for the reading of the program that
    // follows it: another program's export made then is refused too, and can run once it ends.
    {
        // Takes no folder: it is made before the import and keeps whatever hold the import takes
        // until this block ends.
        const mdlNDFLoad::NdfImportHold whole;
        feedback.boxes.clear();
        EXPECT_TRUE(import()) << boxes();
        EXPECT_TRUE(compat::isHeld(folder));
        EXPECT_EQ(otherExport(), 0);
        EXPECT_EQ(twtest::readFileBytes(fs::path(folder) / "panel.ndf"), panel);
    }
    EXPECT_FALSE(compat::isHeld(folder));
    // Once the hold has ended the same export goes through, which shows that the earlier refusals
    // came from the hold alone.
    EXPECT_EQ(otherExport(), 1);
}

TEST_F(ConvertProgram, CleanerRepliesGiveTheirCodes) {
    struct Case {
        std::string reply;
        int exit;
        bool ok;
        std::string box;  // start of the one box, empty for none
    };
    // The success sentence is found in any case, but only the capital "ERROR:" counts as an error,
    // even beside that sentence. A lower-case "error:" is ignored. An exit code of 1 outweighs a
    // good reply, and so does a reply with 1,048,576 characters before the sentence, which is
    // treated as no response.
    const std::vector<Case> cases = {
        {"COMMAND WAS SUCCESSFUL", 0, true, ""},
        {"error: something\nCommand was successful", 0, true, ""},
        {"error: something", 0, false, "There was no response from the NDF Cleaner."},
        {"ERROR: disk full\nCommand was successful", 0, false, "NDFs failed to load successfully into Tracewise."},
        {"", 0, false, "There was no response from the NDF Cleaner."},
        {std::string(1 << 20, 'x') + "Command was successful", 0, false, "There was no response"},
        {"Command was successful", 1, false, "There was no response from the NDF Cleaner."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 40));
        // Fresh for each case, so that the count of one box is not disturbed by earlier cases.
        RecordingNdfFeedback fb;
        cleaner(c.reply, c.exit);
        write("DIR_ID.DAT", "P1\r\n");
        // The cleaner step is called directly here and gets the folder with the closing slash the
        // import would have added.
        std::string f = folder + "/";
        EXPECT_EQ(mdlNDFLoad::runNdfCleaner(f, fb), c.ok);
        if (c.box.empty()) {
            EXPECT_TRUE(fb.boxes.empty());
        } else {
            ASSERT_EQ(fb.boxes.size(), 1u);
            EXPECT_EQ(fb.boxes[0].text.rfind(c.box, 0), 0u) << fb.boxes[0].text;
        }
    }
    RecordingNdfFeedback fb;
    cleaner("Working\nERROR: disk full\n", 0);
    // The box quotes the reply from the error on: "Working", which came first, does not appear
    // between the advice and the error line.
    EXPECT_EQ(mdlNDFcleanerCall::runCommandWithPipe("P1", fb), -4);
    EXPECT_NE(fb.boxes.back().text.find("correct the problem.\n\nERROR: disk full"), std::string::npos);
}

TEST_F(ConvertProgram, NamesTheCleanerMayNotTakeStartNothing) {
    cleaner("Command was successful");
    // A double quote, a percent sign and a tab are each refused with -2 before any process is
    // started.
    for (const std::string& name : std::vector<std::string>{"a\"b", "50%", "tab\there"}) {
        RecordingNdfFeedback fb;
        EXPECT_EQ(mdlNDFcleanerCall::runCommandWithPipe(name, fb), -2);
        ASSERT_EQ(fb.boxes.size(), 1u);
        EXPECT_EQ(fb.boxes[0].text.rfind("There was an error trying to launch the NDF Cleaner\n", 0), 0u);
    }
    // Checked once for all three names, as the record would have kept the arguments of any run
    // among them.
    EXPECT_EQ(cleanerArgs(), "");
}

TEST_F(ConvertProgram, DebugModeAsksWhetherToGoOnAfterACleanerFailure) {
    mdlMain::g_blnDebug = true;
    write("DIR_ID.DAT", "P1\r\n");
    cleaner("nothing useful");
    for (const auto answer : {NdfFeedback::Answer::Yes, NdfFeedback::Answer::No}) {
        RecordingNdfFeedback fb;
        // Answers are used in the order they are queued: this one closes the failure box, the next
        // one answers the question whether to go on.
        fb.queueAnswer(NdfFeedback::Answer::Ok);
        fb.queueAnswer(answer);
        std::string f = folder + "/";
        // The result follows the second answer: with Yes the failed cleaning counts as passed,
        // with No the load ends.
        EXPECT_EQ(mdlNDFLoad::runNdfCleaner(f, fb), answer == NdfFeedback::Answer::Yes);
        ASSERT_EQ(fb.boxes.size(), 2u);
        EXPECT_EQ(fb.boxes[1].title, "K7R Tracewise - Debug Mode");
        EXPECT_EQ(fb.boxes[1].text,
                  "Tracewise is currently in Debug Mode\n\nThe NDF Cleaner Failed - Would you like to continue anyway?");
    }
}

TEST_F(ConvertProgram, RefusalsOfTheFolder) {
    // A calibration program: nothing changes on disk.
    write("panel.ndf", "x\r\n");
    write("landpat.ndf", "x\r\n");
    write("package.ndf", "x\r\n");
    write("s1/board.ndf", "x\r\n");
    write("s1/fov_data.ndf", "x\r\n");
    write("backup/fov_data.ndf", "x\r\n");
    EXPECT_FALSE(import());
    EXPECT_NE(boxes().find("because it contains an FOV file in the board directory."), std::string::npos);
    // For an accepted foreign program package.ndf would have been renamed by now, so its presence
    // shows that the refusal came before any renaming.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "package.ndf"));
    EXPECT_TRUE(calls.empty());

    fs::remove(fs::path(folder) / "s1/fov_data.ndf");
    fs::remove(fs::path(folder) / "s1/board.ndf");
    feedback.boxes.clear();
    EXPECT_FALSE(import());
    EXPECT_EQ(boxes(), "A BOARD DIRECTORY IS MISSING BOARD.NDF.|");

    // The board directory still lacks its file, yet the single box speaks of the panel level, so
    // that check comes first.
    fs::remove(fs::path(folder) / "panel.ndf");
    feedback.boxes.clear();
    EXPECT_FALSE(import());
    EXPECT_EQ(boxes(), "PANEL LEVEL NDF FILES ARE MISSING.|");

    // A program of this system failing its checksums without DIR_ID.DAT.
    feedback.boxes.clear();
    // These files are unsigned, so the cleaner would be needed, but without DIR_ID.DAT there is no
    // panel name to give it. The box has to mention both the failing file and the missing one.
    write("algslice.ndf", "x\r\n");
    write("fov_data.ndf", "x\r\n");
    write("project.tracewise", "x\r\n");
    EXPECT_FALSE(import());
    EXPECT_NE(boxes().find("algslice.ndf"), std::string::npos) << boxes();
    EXPECT_NE(boxes().find("no DIR_ID.DAT"), std::string::npos);
}

TEST_F(ConvertProgram, AProgramOfThisSystemLackingASideFileIsRefusedBeforeAnythingIsWritten) {
    for (const char* file : {"s1/componen.ndf", "s1/pins.ndf"}) {
        SCOPED_TRACE(file);
        // Writes the whole program anew, which brings back the file removed in the round before.
        ownProgram();
        fs::remove(fs::path(folder) / file);
        cleaner("Command was successful");
        feedback.boxes.clear();
        EXPECT_FALSE(import());
        ASSERT_EQ(feedback.boxes.size(), 1u);
        EXPECT_NE(feedback.boxes[0].text.find("lacks the file " + (fs::path(folder) / file).string()),
                  std::string::npos)
            << boxes();
        // The refusal has to come before the converter is used, the cleaner is started and its
        // command file is written.
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(cleanerArgs(), "");
        EXPECT_FALSE(fs::exists(fs::path(mdlMain::g_strSettingsDir) / "temp.bat"));
    }
    // A side without components needs neither.
    ownProgram();
    // The board is signed again but places no component, so there is nothing for the two removed
    // files to describe.
    writeSigned("s1/board.ndf", {".UNIT: mils"});
    for (const char* file : {"s1/componen.ndf", "s1/pins.ndf"}) fs::remove(fs::path(folder) / file);
    feedback.boxes.clear();
    EXPECT_TRUE(import()) << boxes();
}

TEST_F(ConvertProgram, ForeignProgramsRetireTheirPackageAndSurfaceMapFiles) {
    write("panel.ndf", "x\r\n");
    write("padgeom.ndf", "x\r\n");
    write("package.ndf", "new\r\n");
    // A copy left by an earlier load, which the next one has to replace.
    write("package.ndf.not_used", "old\r\n");
    write("s1/board.ndf", "x\r\n");
    write("s1/surfmap.ndf", "map\r\n");
    write("s2/board.ndf", "x\r\n");
    write("s2/surfmap.ndf", "map2\r\n");
    // Made read-only below, which stands in for a retired file that cannot be replaced.
    write("s2/surfmap.ndf.not_used", "old map\r\n");
    ::chmod((fs::path(folder) / "s2/surfmap.ndf.not_used").c_str(), 0444);
    EXPECT_FALSE(import());
    EXPECT_NE(boxes().find("There was an error importing NDFs."), std::string::npos);
    EXPECT_NE(boxes().find("surfmap.ndf.not_used cannot be replaced"), std::string::npos) << boxes();
    // Nothing was renamed.
    EXPECT_EQ(twtest::readFileBytes(fs::path(folder) / "package.ndf"), "new\r\n");
    // Neither this file nor package.ndf has an obstacle of its own. Both stay because all targets
    // are checked before the first rename, so a refusal does not leave the program half changed.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "s1/surfmap.ndf"));
    EXPECT_TRUE(calls.empty());

    ::chmod((fs::path(folder) / "s2/surfmap.ndf.not_used").c_str(), 0644);
    feedback.boxes.clear();
    EXPECT_TRUE(import()) << boxes();
    // With the obstacle gone the same folder loads, and the retired files now hold the newer
    // contents, not those of the older copies.
    EXPECT_EQ(twtest::readFileBytes(fs::path(folder) / "package.ndf.not_used"), "new\r\n");
    EXPECT_EQ(twtest::readFileBytes(fs::path(folder) / "s2/surfmap.ndf.not_used"), "map2\r\n");
    EXPECT_FALSE(fs::exists(fs::path(folder) / "s1/surfmap.ndf"));
}

TEST_F(ConvertProgram, ConverterFailuresAndVersions) {
    write("panel.ndf", "x\r\n");
    write("landpat.ndf", "x\r\n");
    struct Case {
        std::string failing;
        int16_t major, minor;
        bool ok;
        std::string box;
    };
    // The major number decides first: 2.0 passes although its minor number is below 23, and 0.30
    // fails although its minor number is above it. A failing Exit comes after the data is saved,
    // so the load still succeeds and the box is only a notice.
    const std::vector<Case> cases = {
        {"HideVIRDEX", 1, 23, false, "There was a problem initializing the NDF loader."},
        {"Import", 1, 23, false, "There was a problem importing data into the NDF loader."},
        {"SaveDataFileAs", 1, 23, false, "There was a problem saving data in the NDF loader."},
        {"", 2, 0, true, ""},
        {"", 1, 22, false, "The NDF loader is below revision 1.23"},
        {"", 0, 30, false, "The NDF loader is below revision 1.23"},
        {"Exit", 1, 23, true, "Could not close NDF reader.  Please close it before proceding."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing + " " + std::to_string(c.major) + "." + std::to_string(c.minor));
        // Emptied for each case, since the last entry is checked below and must come from this
        // import.
        calls.clear();
        feedback.boxes.clear();
        failing = c.failing;
        major = c.major;
        minor = c.minor;
        EXPECT_EQ(import(), c.ok);
        if (c.box.empty()) {
            EXPECT_TRUE(feedback.boxes.empty()) << boxes();
        } else {
            ASSERT_EQ(feedback.boxes.size(), 1u);
            EXPECT_EQ(feedback.boxes[0].text.rfind(c.box, 0), 0u) << boxes();
            // A refused step names the converter's reason.
            if (!c.ok && !c.failing.empty()) {
                EXPECT_EQ(feedback.boxes[0].text, c.box + "\r\n\r\n" + c.failing + " refused");
            }
        }
        // The converter is closed whatever went wrong, even when the very first member refuses.
        EXPECT_EQ(calls.back(), "Exit");
    }
    const std::string log = compat::readTextFile(FileUtilk7r::getErrorLogPath());
    // The -3 is the code the fake gives for a refused member.
    EXPECT_NE(log.find("NDFtoVX object created.\r\nNDFtoVX hidden.\r\nNDFtoVX return code:  -3"), std::string::npos);
}

}  // namespace
