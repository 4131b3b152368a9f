// What a failed save leaves, and what damaged files do to the reader.

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "ElementBuilder.h"
#include "ProjectFileFixture.h"
#include "app/clsPlexora.h"
#include "compat/LocaleSymbols.h"
#include "compat/testing/TestSupport.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlSaveLoad.h"
#include "saxxml/SaxReader.h"

namespace pftest {
namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared: viewer needs doc.control, and previousPlexora
// takes the global before the constructor body replaces it. At the end the destructor body puts
// the global back first, then viewer goes before doc.
struct ProjectFileFailure : ::testing::Test {
    twtest::TempDir dir;
    FixtureDocument doc = makeFixtureDocument();
    ScopedViewer viewer{doc.control};
    std::shared_ptr<clsPlexora> previousPlexora = g_clsPlexora;

    ProjectFileFailure() {
        g_clsPlexora = std::make_shared<clsPlexora>();
        // The flag starts as true, so a test can tell a save that left it alone from one that
        // cleared it.
        g_clsPlexora->blnSave = true;
    }
    ~ProjectFileFailure() override { g_clsPlexora = previousPlexora; }

    // Bare file names in the order the directory gives them, which is unspecified. Comparing with
    // a list is sound here because the tests expect at most one entry. A leftover temporary file
    // would show up as a second name.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        return names;
    }
};

// writeProjectFile while a file takes its first `bytes` bytes and no more (a
// file-size limit), as a disk that fills up.
bool writeTakingOnly(size_t bytes, const std::string& path, ProjectFileWriteResult& result) {
    // The limit and the signal action belong to the whole process, so both are saved here and put
    // back before returning. A write that crosses the limit is cut short there, and the next one
    // fails.
    struct rlimit old {};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // writer can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    // Only the soft limit drops. The hard limit stays as it was, since a process without
    // privileges could not raise it again afterwards.
    limited.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = mdlSaveLoad::writeProjectFile(path, result);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    return written;
}

// The parent folder does not exist, so no line can be written: the number is 0, the last line is
// empty and message() leaves out both parts. The empty folder listing also proves that "missing"
// was not created on the way.
TEST_F(ProjectFileFailure, AMissingFolderGivesLineZeroAndNoFile) {
    const std::string path = (dir / "missing" / "Fixture.k7r").string();
    ScopedProject scoped(makeFullProject(doc));
    ProjectFileWriteResult result;
    EXPECT_FALSE(mdlSaveLoad::writeProjectFile(path, result));
    EXPECT_EQ(result.lngLineNumber, 0);
    EXPECT_EQ(result.strLastLine, "");
    EXPECT_EQ(result.strPath, path);
    EXPECT_FALSE(result.strCause.empty());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(result.message(), "Error saving the project.");
}

TEST_F(ProjectFileFailure, AFailureHalfwayKeepsTheOldFileAndNamesThePlace) {
    // Each case damages one value deep in a full project, so that some lines succeed before the
    // failure. A null lastLine means the text of that line is not checked, only that the line
    // number is above 1.
    const struct {
        const char* name;
        std::function<void(clsProject&)> damage;
        const char* lastLine;
        std::vector<const char*> causeNames;
    } cases[] = {
        {"a Double that is not finite",
         [](clsProject& p) {
             // Pin "2" gets the bad value, so pin "1" of the same component is the last line
             // written whole, and that is the text expected below.
             p.colBoards()->Item(1)->colComponents()->Item("U2")->colSubtypePins()->Item("2")->dblAbsXLoc =
                 std::numeric_limits<double>::quiet_NaN();
         },
         R"(      <SubtypePin name="1" number="1" family="Gullwing" subtype="QFP4PKG" camera_contrast="-1" camera_integrations="-1" abs_x_loc="1998" abs_y_loc="1000" surface="T" top="0" bottom="1"/>)",
         {"abs_x_loc", "SubtypePin"}},
        {"a getter that fails",
         [](clsProject& p) { p.colBoards()->Item(1)->colLandPatterns(nullptr); },
         "   <LandPatterns>",
         {"colLandPatterns"}},
        {"a 16-bit field out of its range",
         [](clsProject& p) { p.colBoards()->Item(1)->intTopContrast = 40000; },
         nullptr,
         {"top_camera_contrast", "Board"}},
    };
    // 40000 is above 32767, the largest signed 16-bit value. The cause must name the attribute as
    // the file spells it, top_camera_contrast, and not the field intTopContrast.
    const std::string path = (dir / "Fixture.k7r").string();
    for (const auto& c : cases) {
        // Written anew for each case, so the later byte comparison proves that this very save left
        // the old content alone.
        twtest::writeFileBytes(path, "the old project\r\n");
        auto p = makeFullProject(doc);
        c.damage(*p);
        ScopedProject scoped(p);
        ProjectFileWriteResult result;
        EXPECT_FALSE(mdlSaveLoad::writeProjectFile(path, result)) << c.name;
        EXPECT_GT(result.lngLineNumber, 1) << c.name;
        if (c.lastLine) {
            EXPECT_EQ(result.strLastLine, c.lastLine) << c.name;
        }
        for (const char* n : c.causeNames) EXPECT_NE(result.strCause.find(n), std::string::npos) << result.strCause;
        EXPECT_EQ(twtest::readFileBytes(path), "the old project\r\n") << c.name;
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"Fixture.k7r"}) << c.name;
        EXPECT_TRUE(g_clsPlexora->blnSave) << c.name;
    }
}

// No byte may reach the file (a file-size limit of 0): the buffered lines never
// got there, so the message names none of them.
TEST_F(ProjectFileFailure, AFileThatTakesNothingNamesNoLineAsWritten) {
    const std::string path = (dir / "Fixture.k7r").string();
    twtest::writeFileBytes(path, "the old project\r\n");
    ScopedProject scoped(makeFullProject(doc));
    ProjectFileWriteResult result;
    EXPECT_FALSE(writeTakingOnly(0, path, result));
    EXPECT_EQ(result.lngLineNumber, 0);
    EXPECT_EQ(result.strLastLine, "");
    EXPECT_EQ(result.message(), "Error saving the project.");
    EXPECT_NE(result.strCause.find("cannot write"), std::string::npos) << result.strCause;
    EXPECT_EQ(twtest::readFileBytes(path), "the old project\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Fixture.k7r"});
}

// A disk that fills up at a chosen byte: the message names the last line that
// reached the file whole, though the writer buffers far more than this file.
TEST_F(ProjectFileFailure, AFileThatFillsUpNamesTheLastLineItTookWhole) {
    // A save that succeeds gives the reference text. Its file is removed again, because the cases
    // below expect Fixture.k7r to be the only entry in the folder.
    const std::string full = writeToBytes(makeFullProject(doc), (dir / "Whole.k7r").string());
    fs::remove(dir / "Whole.k7r");
    const std::vector<std::string> lines = linesOf(full);
    ASSERT_GT(lines.size(), 40u);
    // Where line n (from 1) ends in the file.
    const auto endOf = [&](size_t n) {
        // Steps over n line ends and returns the offset just past the last, which is also the byte
        // count of the first n lines. For "ab\r\ncd\r\n", endOf(1) is 4 and endOf(2) is 8.
        size_t at = 0;
        for (size_t i = 0; i < n; ++i) at = full.find("\r\n", at) + 2;
        return at;
    };
    const struct {
        const char* name;
        size_t bytes;
        size_t lastLine;
    } cases[] = {
        {"at the end of line 30", endOf(30), 30},
        {"one byte short of the end of line 30", endOf(30) - 1, 29},
        {"in the middle of line 31", endOf(30) + 3, 30},
        {"at the last byte", full.size() - 1, lines.size() - 1},
    };
    const std::string path = (dir / "Fixture.k7r").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a limit of the full size or more the save would succeed and the case would test
        // nothing.
        ASSERT_LT(c.bytes, full.size());
        twtest::writeFileBytes(path, "the old project\r\n");
        ScopedProject scoped(makeFullProject(doc));
        ProjectFileWriteResult result;
        EXPECT_FALSE(writeTakingOnly(c.bytes, path, result));
        EXPECT_EQ(result.lngLineNumber, static_cast<int32_t>(c.lastLine));
        // Line numbers count from 1 and the vector from 0, hence the minus one.
        EXPECT_EQ(result.strLastLine, lines[c.lastLine - 1]);
        EXPECT_EQ(result.message(), "Error saving the project.\r\nLast line number: " + std::to_string(c.lastLine) +
                                        "\r\nLast line written: " + lines[c.lastLine - 1]);
        EXPECT_EQ(twtest::readFileBytes(path), "the old project\r\n");
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"Fixture.k7r"});
    }
}

// The counterpart of the failing saves: the fixture sets the flag to true, and a completed save
// must turn it to false.
TEST_F(ProjectFileFailure, ASaveClearsTheUnsavedFlagOnlyWhenDone) {
    writeToBytes(makeFullProject(doc), (dir / "Fixture.k7r").string());
    EXPECT_FALSE(g_clsPlexora->blnSave);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Fixture.k7r"});
}

TEST_F(ProjectFileFailure, ANotWellFormedFileFailsWithFileAndLineKeepingWhatWasRead) {
    auto p = makeCadModel(doc);
    const std::string body = leaf("Project", {{"name", "Read"}}) + "<Board geometry_number=\"3\" <oops/>\r\n";
    const auto e = twtest::catchError([&] { readBytes(fileOf(body), p, "damaged.k7r"); });
    EXPECT_EQ(e.number, saxxml::ParseErrorNumber);
    EXPECT_NE(e.description.find("\"damaged.k7r\""), std::string::npos) << e.description;
    EXPECT_NE(e.description.find("line 3"), std::string::npos) << e.description;
    EXPECT_EQ(p->strName, "Read");
}

// A document type declaration with an internal subset could declare an entity
// or give an attribute a default the file does not show: refused before any element.
TEST_F(ProjectFileFailure, AnInternalSubsetIsRefusedBeforeAnyElement) {
    const char* subsets[] = {
        "<!DOCTYPE TRACE_WISE [\r\n<!ENTITY boom \"expanded\">\r\n]>\r\n",
        "<!DOCTYPE TRACE_WISE [\r\n<!ATTLIST Project description CDATA 'injected'>]>\r\n",
    };
    for (const char* subset : subsets) {
        SCOPED_TRACE(subset);
        auto p = makeCadModel(doc);
        const std::string text = std::string(subset) + "<TRACE_WISE>\r\n<Project name=\"P\"/>\r\n</TRACE_WISE>\r\n";
        const auto e = twtest::catchError([&] { readBytes(text, p, "subset.k7r"); });
        EXPECT_EQ(e.number, saxxml::ParseErrorNumber);
        EXPECT_EQ(e.description.rfind("XML parse error in \"subset.k7r\" at line 1,", 0), 0u) << e.description;
        EXPECT_NE(e.description.find("a document type declaration with an internal subset is not allowed"),
                  std::string::npos)
            << e.description;
        // Both fields still empty shows that the Project element never reached the model, neither
        // its own name nor the default description from the second subset.
        EXPECT_EQ(p->strName, "");
        EXPECT_EQ(p->strDescription, "");
    }
}

// Every cut of the file at an element boundary ends in a parse error; the
// elements before it stand, nothing crashes.
TEST_F(ProjectFileFailure, TheFullFileCutAtEveryElementBoundary) {
    compat::ScopedLocaleSymbols dot(compat::LocaleSymbols::englishUS());
    const std::string full = writeToBytes(makeFullProject(doc), (dir / "Fixture.k7r").string());
    int cuts = 0;
    // The search starts at 1 to skip the empty text a cut at 0 would give. The last cut falls
    // before the closing root tag, so no cut leaves a complete document.
    for (size_t at = full.find('<', 1); at != std::string::npos; at = full.find('<', at + 1)) {
        auto p = makeCadModel(doc);
        const auto e = twtest::catchError([&] { readBytes(std::string_view(full).substr(0, at), p); });
        EXPECT_EQ(e.number, saxxml::ParseErrorNumber) << "cut at " << at;
        ++cuts;
    }
    // Guards against a loop that passes because it hardly ran.
    EXPECT_GT(cuts, 200);
}

TEST_F(ProjectFileFailure, BadValuesAreFailuresNamingElementAttributeAndLine) {
    auto p = makeCadModel(doc);
    // Over a million digits (1 << 20 is 1048576). The description must stay under 200 characters,
    // so it cannot quote the value whole.
    const std::string huge(1 << 20, '7');
    const auto h = readBytes(fileOf(leaf("Board", boardAttrs()) +
                                    leaf("Component", with(componentAttrs("C1"), "camera_contrast", huge + ".5")) +
                                    leaf("SubtypePin", with(subtypePinAttrs("1"), "abs_x_loc", "1e400"))),
                             p);
    ASSERT_EQ(h->failures().size(), 2u);
    EXPECT_EQ(h->failures()[0].strElement, "Component");
    EXPECT_EQ(h->failures()[0].strItem, "camera_contrast");
    EXPECT_EQ(h->failures()[0].lngLine, 3);
    EXPECT_LT(h->failures()[0].strDescription.size(), 200u);
    EXPECT_EQ(h->failures()[1].strElement, "SubtypePin");
    // For this element the item names the step that failed, not the attribute abs_x_loc.
    EXPECT_EQ(h->failures()[1].strItem, "add subtype pin");
    EXPECT_EQ(h->failures()[1].lngLine, 4);
    EXPECT_EQ(h->firstFailedElement(), "Component");
}

TEST_F(ProjectFileFailure, BytesOfTheUpperHalfAreTheCodePagesCharacters) {
    auto p = makeCadModel(doc);
    readBytes("<TRACE_WISE><Project name=\"\x80\x81\x9F\xE9\"/></TRACE_WISE>", p);
    // The bytes are read as Windows-1252 and held as UTF-8: 0x80 becomes U+20AC, 0x9F U+0178 and
    // 0xE9 U+00E9. 0x81 has no character in that code page and becomes U+0081, which lets it
    // return to the same byte on writing.
    EXPECT_EQ(p->strName, "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC3\xA9");  // € U+0081 Ÿ é
    // ... and go back to the same bytes.
    const std::string bytes = writeToBytes(p, (dir / "Fixture.k7r").string());
    EXPECT_NE(bytes.find("<Project name=\"\x80\x81\x9F\xE9\""), std::string::npos);
}

TEST_F(ProjectFileFailure, WithoutAnOpenProjectTheReaderRecordsAndGoesOn) {
    // With no project open, both elements fail. The parse still runs to its end, and the handler,
    // kept here by its own pointer, holds one failure for each.
    ScopedProject none(nullptr);
    auto handler = std::make_shared<clsXMLProject>();
    saxxml::SaxReader reader;
    reader.setContentHandler(handler);
    reader.parseText(fileOf(leaf("Project", {{"name", "x"}}) + leaf("Board", boardAttrs())), "none.k7r");
    EXPECT_EQ(handler->failures().size(), 2u);
}

}  // namespace
}  // namespace pftest
