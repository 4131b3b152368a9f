// The program NdfFixture's demo project exports, compiled: instance CPU-1's
// runtime files and the panel files against their golden bytes (golden/),
// CPU-2 and IO-1 compiled beside it. Two changes to the demo before the
// export: exclusion zones named Z1 to Z3 (the compiler knows no others) and a
// hand-set FOV of 600 for the connector, whose pads do not fit into FOV 400.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "BoardCompiler.h"
#include "FixtureProgram.h"
#include "NdfFileUnits.h"
#include "NdfFixture.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "model/clsBoard.h"
#include "model/clsExclusionZone.h"
#include "model/clsProject.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colExclusionZones.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/ReportCadHeader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = "golden";

TEST(BoardCompFixtureProgram, CompilesTheExportedDemo) {
    NdfFixture fx;
    const std::string name = exportFixtureProgram(fx);
    std::ostringstream out, err;
    const int32_t code = boardcomp::runBoardComp({name, "-n", mdlMain::g_strNdfRoot, "-r", (fx.root() / "out").string()},
                                                 "", out, err);
    ASSERT_EQ(code, 0) << err.str() << out.str();

    // Instance CPU-1 is the first board record; its folder and the panel files against the golden bytes
    // (TW_UPDATE_GOLDEN=1 writes them anew).
    const fs::path panel = fx.root() / "out" / hashnamer::hashName(name);
    const std::string bytes = compat::readFileBytes(panel / "BOARD.RTF");
    ASSERT_EQ(bytes.size(), 3 * sizeof(BoardRecord));
    BoardRecord first{};
    std::memcpy(&first, bytes.data(), sizeof first);
    const fs::path instance = panel / hashnamer::hashName(first.firstName);
    std::vector<std::pair<fs::path, std::string>> outputs;
    for (const auto& e : fs::directory_iterator(instance)) outputs.push_back({e.path(), "CPU-1/"});
    for (const char* f : {"PANEL.RTF", "BOARD.RTF", "THRSHLDS.RTF", "Neighbors.rtf"}) outputs.push_back({panel / f, ""});
    const bool update = std::getenv("TW_UPDATE_GOLDEN") != nullptr;
    for (const auto& [path, prefix] : outputs) {
        const fs::path golden = kGolden / (prefix + path.filename().string());
        if (update) {
            fs::create_directories(golden.parent_path());
            fs::copy_file(path, golden, fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(fs::exists(golden)) << golden;
        EXPECT_EQ(compat::readFileBytes(path), compat::readFileBytes(golden)) << golden;
    }
    size_t goldenCount = 0;
    for (const auto& e : fs::directory_iterator(kGolden / "CPU-1")) goldenCount += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(goldenCount, outputs.size() - 4);
}

// Every file below `folder` by its path there, with its bytes; RPTCAD.RTF without the program
// identity, which is made of the panel files' trailers.
std::map<std::string, std::string> filesBelow(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::string bytes = compat::readFileBytes(e.path());
        if (e.path().filename() == "RPTCAD.RTF" && bytes.size() >= sizeof(ReportCadHeader))
            bytes.replace(offsetof(ReportCadHeader, identity1), sizeof(int32_t), sizeof(int32_t), '\0');
        out[fs::relative(e.path(), folder).generic_string()] = bytes;
    }
    return out;
}

// landpat.ndf, package.ndf, board.ndf (of every side), padgeom.ndf, panel.ndf and fov_data.ndf in
// inches and in millimetres, each alone and all together: the runtime files are those of the
// program in mils. A unit that is none of INCHES, MILS and MILLIMETERS is refused naming the
// file and its line, exit 3.
TEST(BoardCompFixtureProgram, EachFileInEachUnitCompilesAsInMils) {
    NdfFixture fx;
    const std::string name = exportFixtureProgram(fx);
    ASSERT_FALSE(name.empty());
    const fs::path program = fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName(name, 8);
    const auto compile = [&](const std::string& out, std::string& errors) {
        std::ostringstream o, e;
        const int32_t code =
            boardcomp::runBoardComp({name, "-n", mdlMain::g_strNdfRoot, "-r", (fx.root() / out).string()}, "", o, e);
        errors = e.str() + o.str();
        return code;
    };
    std::string errors;
    ASSERT_EQ(compile("mils", errors), 0) << errors;
    const std::map<std::string, std::string> inMils = filesBelow(fx.root() / "mils");
    ASSERT_FALSE(inMils.empty());

    std::vector<fs::path> boards;
    for (const fs::path& side : mdlNDFLoad::programEntries(program, true))
        if (const fs::path b = mdlNDFLoad::findProgramFile(side, "board.ndf"); !b.empty()) boards.push_back(b);
    ASSERT_FALSE(boards.empty());
    const auto files = [&](const std::string& which) {
        std::vector<fs::path> out;
        for (const char* f : {"landpat.ndf", "package.ndf", "padgeom.ndf", "panel.ndf", "fov_data.ndf"})
            if (which == f || which == "all") out.push_back(program / f);
        if (which == "board.ndf" || which == "all") out.insert(out.end(), boards.begin(), boards.end());
        return out;
    };
    int n = 0;
    for (const std::string which :
         {"landpat.ndf", "package.ndf", "board.ndf", "padgeom.ndf", "panel.ndf", "fov_data.ndf", "all"})
        for (const std::string unit : {"INCHES", "millimeters"}) {
            SCOPED_TRACE(which + " in " + unit);
            const ndftest::LengthsIn rewritten(files(which), unit);
            EXPECT_GT(rewritten.fewest(), 0);
            const std::string out = "unit" + std::to_string(++n);
            ASSERT_EQ(compile(out, errors), 0) << errors;
            const std::map<std::string, std::string> compiled = filesBelow(fx.root() / out);
            EXPECT_EQ(compiled.size(), inMils.size());
            for (const auto& [file, bytes] : inMils) {
                const auto it = compiled.find(file);
                if (it == compiled.end()) ADD_FAILURE() << "missing: " << file;
                else EXPECT_TRUE(it->second == bytes) << file << " differs";
            }
        }

    for (const fs::path& file : {program / "landpat.ndf", program / "package.ndf", boards.front()})
        for (const std::string value : {"feet", "", "MILS MILS"}) {
            SCOPED_TRACE(file.filename().string() + " \"" + value + "\"");
            const std::string saved = compat::readFileBytes(file);
            const int line = ndftest::writeUnitValue(file, value);
            ASSERT_GT(line, 0);
            EXPECT_EQ(compile("refused", errors), 3);
            EXPECT_NE(errors.find(file.filename().string() + ": line " + std::to_string(line) + ": .UNIT: "),
                      std::string::npos)
                << errors;
            EXPECT_NE(errors.find("none of INCHES, MILS and MILLIMETERS"), std::string::npos) << errors;
            twtest::writeFileBytes(file, saved);
        }
}

}  // namespace
