// The NDF cleaner: the program found by hash or by DIR_ID.DAT, failing
// trailers rewritten after a backup, and its refusals.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <sstream>
#include <string>

#include "ServerRelay.h"
#include "TestSupport.h"
#include "compat/Text.h"
#include "hashnamer/hashnamer.h"
#include "ndfcheck/mdlCheckSum.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace {

namespace fs = std::filesystem;

std::string signedText(const std::string& line) {
    mdlCheckSum::resetChecksum();
    mdlCheckSum::addLineToChecksum(line);
    return line + "\r\n\r\n.CHECKSUM: " + mdlCheckSum::computeChecksum() + "\r\n";
}

struct Program {
    twtest::TempDir root;
    fs::path folder;
    std::string out;

    explicit Program(const fs::path& name) : folder(root.path() / name) {
        twtest::writeFileBytes(folder / "DIR_ID.DAT", "  My Panel  \r\n");
        twtest::writeFileBytes(folder / "panel.ndf", signedText(".UNIT: MILS"));
        twtest::writeFileBytes(folder / "project.tracewise", ".Name: edited\r\n");
        twtest::writeFileBytes(folder / "xout.ndf", "1 1\r\n");
        twtest::writeFileBytes(folder / "s1/componen.ndf", "@U1 TRUE P\xE9 SM 0\r\n\r\n.CHECKSUM: 0\r\n");
    }
    int run(const std::vector<std::string>& args) {
        std::ostringstream s;
        const int code = serverRelay::run(args, root.path(), s);
        out = s.str();
        return code;
    }
};

TEST(ServerRelay, RewritesFailingTrailersOfAProgramFoundByHashOrByDirId) {
    for (const fs::path& name : {fs::path(hashnamer::hashName("My Panel")), fs::path("elsewhere")}) {
        SCOPED_TRACE(name.string());
        Program p(name);
        const std::string panel = twtest::readFileBytes(p.folder / "panel.ndf");
        EXPECT_EQ(p.run({"writeCleanNdfsForTracewise", "my panel"}), 0);
        EXPECT_EQ(p.out, "Command was successful\n");
        EXPECT_TRUE(mdlPackage::verifyFileChecksum((p.folder / "project.tracewise").string()));
        EXPECT_TRUE(mdlPackage::verifyFileChecksum((p.folder / "s1/componen.ndf").string()));
        EXPECT_EQ(twtest::readFileBytes(p.folder / "panel.ndf"), panel);
        EXPECT_EQ(twtest::readFileBytes(p.folder / "xout.ndf"), "1 1\r\n");
        EXPECT_EQ(twtest::readFileBytes(p.folder / "BACKUP/project.tracewise"), ".Name: edited\r\n");
        EXPECT_TRUE(fs::exists(p.folder / "BACKUP/s1/componen.ndf"));
        EXPECT_FALSE(fs::exists(p.folder / "BACKUP/panel.ndf"));
        const std::string fixed = twtest::readFileBytes(p.folder / "s1/componen.ndf");
        EXPECT_EQ(fixed.rfind("@U1 TRUE P\xE9 SM 0\r\n\r\n.CHECKSUM: ", 0), 0u);
    }
}

TEST(ServerRelay, OnlyTheTrailerLineIsReplacedAndStaleTemporariesOfItsFilesGo) {
    Program p("elsewhere");
    // A data line holding the word: kept, and left out of the sum as the verifier leaves it out.
    twtest::writeFileBytes(p.folder / "s1/pins.ndf",
                           "@U1 1 \"A.CHECKSUM\"\r\n@U1 2 \"2\"\r\n\r\n.CHECKSUM: 0\r\n");
    const std::string stale = ".pins.ndf.0123456789abcdef.tmp";
    for (const fs::path& f : {p.folder / "s1" / stale, p.folder / ".project.tracewise.00000000000000ff.tmp",
                              p.folder / ".xout.ndf.0123456789abcdef.tmp", p.folder / "s1/.notes.txt.0123456789abcdef.tmp"})
        twtest::writeFileBytes(f, "half");
    EXPECT_EQ(p.run({"writeCleanNdfsForTracewise", "My Panel"}), 0) << p.out;
    const std::string fixed = twtest::readFileBytes(p.folder / "s1/pins.ndf");
    EXPECT_EQ(fixed.rfind("@U1 1 \"A.CHECKSUM\"\r\n@U1 2 \"2\"\r\n\r\n.CHECKSUM: ", 0), 0u) << fixed;
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((p.folder / "s1/pins.ndf").string()));
    EXPECT_FALSE(fs::exists(p.folder / "s1" / stale));
    EXPECT_FALSE(fs::exists(p.folder / ".project.tracewise.00000000000000ff.tmp"));
    // Not the cleaner's: xout.ndf has no trailer, notes.txt is no program file.
    EXPECT_TRUE(fs::exists(p.folder / ".xout.ndf.0123456789abcdef.tmp"));
    EXPECT_TRUE(fs::exists(p.folder / "s1/.notes.txt.0123456789abcdef.tmp"));
}

TEST(ServerRelay, Refusals) {
    Program p("elsewhere");
    EXPECT_EQ(p.run({"writeCleanNdfsForTracewise"}), serverRelay::kBadArguments);
    EXPECT_EQ(p.out.rfind("ERROR: usage", 0), 0u);
    EXPECT_EQ(p.run({"otherCommand", "My Panel"}), serverRelay::kBadArguments);
    EXPECT_EQ(p.run({"writeCleanNdfsForTracewise", "No Such Panel"}), serverRelay::kNotFound);
    EXPECT_EQ(p.out, "ERROR: no panel program named No Such Panel in " + p.root.path().string() + "\n");
    // No room for the backup: a file where the BACKUP folder goes.
    twtest::writeFileBytes(p.folder / "BACKUP", "");
    EXPECT_EQ(p.run({"writeCleanNdfsForTracewise", "My Panel"}), serverRelay::kWriteFailed);
    EXPECT_EQ(p.out.rfind("ERROR: cannot write " + (p.folder / "project.tracewise").string(), 0), 0u) << p.out;
    EXPECT_EQ(twtest::readFileBytes(p.folder / "project.tracewise"), ".Name: edited\r\n");
}

// A line no writer of the program writes (a control byte in a name) is not
// signed: the refusal quotes the line whole, its bytes in their visible form,
// with the true reason, and the file stays as it was.
TEST(ServerRelay, ALineHoldingAControlByteIsRefusedQuotingItVisibly) {
    for (const char byte : {'\0', '\x01', '\x1F', '\x7F'}) {
        Program p("elsewhere");
        const std::string code = compat::characterCode(static_cast<unsigned char>(byte));
        SCOPED_TRACE(code);
        const std::string spoilt = "@U" + std::string(1, byte) + "1 TRUE P SM 0\r\n\r\n.CHECKSUM: 0\r\n";
        twtest::writeFileBytes(p.folder / "s1/componen.ndf", spoilt);
        EXPECT_EQ(p.run({"writeCleanNdfsForTracewise", "My Panel"}), serverRelay::kWriteFailed);
        EXPECT_NE(p.out.find("The line \"@U<" + code + ">1 TRUE P SM 0\" cannot be written: The character " + code +
                             " is a control character, which its files cannot carry"),
                  std::string::npos)
            << p.out;
        EXPECT_EQ(p.out.find(byte), std::string::npos) << p.out;
        EXPECT_EQ(twtest::readFileBytes(p.folder / "s1/componen.ndf"), spoilt);
    }
}

// Links put where the backup goes: a file's link or second name is replaced by the backup, never written
// through; a linked BACKUP or board folder inside it is refused naming it, and nothing is rewritten.
TEST(ServerRelay, TheBackupIsNeverWrittenThroughALink) {
    struct Case {
        const char* name;
        std::function<void(Program&, const fs::path& outside)> plant;
        bool refused;
        std::string named;  // the link the refusal names, below the program folder
    };
    const std::vector<Case> cases = {
        {"a symbolic link in the backup's place",
         [](Program& p, const fs::path& outside) {
             fs::create_directories(p.folder / "BACKUP");
             fs::create_symlink(outside / "keep.txt", p.folder / "BACKUP/project.tracewise");
         },
         false, ""},
        {"a hard link in the backup's place",
         [](Program& p, const fs::path& outside) {
             fs::create_directories(p.folder / "BACKUP");
             fs::create_hard_link(outside / "keep.txt", p.folder / "BACKUP/project.tracewise");
         },
         false, ""},
        {"BACKUP a link to another folder",
         [](Program& p, const fs::path& outside) { fs::create_directory_symlink(outside, p.folder / "BACKUP"); }, true,
         "BACKUP"},
        {"a board folder of BACKUP a link",
         [](Program& p, const fs::path& outside) {
             fs::create_directories(p.folder / "BACKUP");
             fs::create_directory_symlink(outside, p.folder / "BACKUP/s1");
         },
         true, "BACKUP/s1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p("elsewhere");
        twtest::TempDir elsewhere;
        twtest::writeFileBytes(elsewhere.path() / "keep.txt", "not the program's\n");
        c.plant(p, elsewhere.path());
        const std::string componen = twtest::readFileBytes(p.folder / "s1/componen.ndf");
        const int code = p.run({"writeCleanNdfsForTracewise", "My Panel"});
        EXPECT_EQ(twtest::readFileBytes(elsewhere.path() / "keep.txt"), "not the program's\n");
        std::vector<fs::path> outside;
        for (const auto& e : fs::directory_iterator(elsewhere.path())) outside.push_back(e.path().filename());
        EXPECT_EQ(outside, std::vector<fs::path>{"keep.txt"});
        if (c.refused) {
            EXPECT_EQ(code, serverRelay::kWriteFailed);
            EXPECT_NE(p.out.find((p.folder / c.named).string() + " is a link"), std::string::npos) << p.out;
            EXPECT_EQ(twtest::readFileBytes(p.folder / "s1/componen.ndf"), componen);
        } else {
            EXPECT_EQ(code, 0) << p.out;
            EXPECT_FALSE(fs::is_symlink(p.folder / "BACKUP/project.tracewise"));
            EXPECT_EQ(twtest::readFileBytes(p.folder / "BACKUP/project.tracewise"), ".Name: edited\r\n");
            EXPECT_TRUE(mdlPackage::verifyFileChecksum((p.folder / "project.tracewise").string()));
        }
    }
}

}  // namespace
