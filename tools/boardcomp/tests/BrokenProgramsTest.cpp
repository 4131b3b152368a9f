#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "BoardCompTestSupport.h"
#include "compat/TextFile.h"

namespace fs = std::filesystem;

namespace {

TEST(BoardCompArguments, BadArgumentsGiveExitTwo) {
    const CompileRoot root;
    const std::vector<std::vector<std::string>> cases = {
        {}, {"P"}, {"P", "-n", "a"}, {"P", "-n", "a", "-x", "b"}, {"-n", "a", "-r", "b"},
        {"P", "-n", "a", "-n", "b"}, {"P", "-n", "", "-r", "b"}, {"P", "-n", "a", "-r", "b", "extra"},
        {"P", "-na", "-nb", "-rc"}, {"P", "-na", "-r"}};
    for (const auto& args : cases) {
        const CompileRun r = root.runArgs(args);
        EXPECT_EQ(r.code, 2) << args.size();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

struct Broken {
    const char* what;
    std::function<void(NdfProgramBuilder&)> change;
    std::string message;  // part of the one line on standard error
    // Applied to the written files (a changed byte after the trailer was made).
    std::function<void(const NdfProgramBuilder&, const fs::path&)> afterWrite = nullptr;
};

TEST(BoardCompBrokenPrograms, EachGivesExitThreeAndNamesFileLineAndField) {
    const std::vector<Broken> cases = {
        {"missing NDF folder", [](NdfProgramBuilder& p) { p.name = "Other Prog"; p.files.clear(); },
         "the panel program folder is missing"},
        {"DIR_ID.DAT names another program",
         [](NdfProgramBuilder& p) { replace(p, "DIR_ID.DAT", "Demo Prog", "Another"); },
         "DIR_ID.DAT: line 1: program name"},
        {"one changed byte in pins.ndf", [](NdfProgramBuilder&) {}, "pins.ndf: line 16: .CHECKSUM",
         [](const NdfProgramBuilder& p, const fs::path& ndf) {
             const fs::path f = p.pathOf(ndf, "BRD_A1/pins.ndf");
             std::string bytes = compat::readFileBytes(f);
             bytes[bytes.find("A2")] = 'X';
             std::ofstream(f, std::ios::binary) << bytes;
         }},
        {"footprint ID not in landpat.ndf",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 1000 1000 0 BGA5"); },
         "board.ndf: line 4: footprint ID"},
        {"package not in package.ndf",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/componen.ndf", "@U1 TRUE BGA4 SM 0", "@U1 TRUE NOPKG SM 0"); },
         "componen.ndf: line 1: package ID"},
        {"unknown family",
         [](NdfProgramBuilder& p) {
             replace(p, "package.ndf", "@TPAD 50 PLASTIC PAD 1 0 0 Sq 40 40 0", "@TPAD 50 PLASTIC WIDGET 1 0 0 Sq 40 40 0");
             p.addLine("algslice.ndf", ".SLICE_ORDER: WIDGET 0 (Top)");
         },
         "package.ndf: line 14: family"},
        {"unknown algorithm",
         [](NdfProgramBuilder& p) { replace(p, "algslice.ndf", "@CHIP    0    CHIP_OPEN 1          ", "@CHIP 0 CHIP_FROB 1"); },
         "algslice.ndf: line 9: algorithm"},
        {"slice column beyond the slice order",
         [](NdfProgramBuilder& p) { replace(p, "algslice.ndf", "@CHIP    0    CHIP_OPEN 1          ", "@CHIP 0 CHIP_OPEN 2"); },
         "algslice.ndf: line 9: slice column 2"},
        {"oversized one-view component",
         [](NdfProgramBuilder& p) {
             replace(p, "landpat.ndf", "@BGA4 B2 25 -25 C 20 20", "@BGA4 B2 350 -25 C 20 20");
         },
         "board.ndf: line 4: component: U1 does not fit into one view of FOV 400"},
        {"key of 80 characters",  // "BRD_A1,090,TOP," 50 letters ",270,-4000,4000"
         [](NdfProgramBuilder& p) {
             replace(p, "panel.ndf", "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 ",
                           "@BRD_A1 TOP TRUE 5500 500 90 " + std::string(50, 'L') + " 4500 4500 270 ");
         },
         "panel.ndf: line 5: board key"},
        {"contrast 9", [](NdfProgramBuilder& p) { replace(p, "BRD_A1/camera.ndf", "@J1 6x2", "@J1 9x2"); },
         "camera.ndf: line 2: contrast"},
        {"zone Q1", [](NdfProgramBuilder& p) { replace(p, "BRD_A1/exclzone.ndf", "@U1 Z3 A2", "@U1 Q1 A2"); },
         "exclzone.ndf: line 2: zone"},
        {"nan as a number",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 nan 1000 0 BGA4"); },
         "board.ndf: line 4: X"},
        {"a pad defined twice",
         [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@BGA4 B2 25 -25 C 20 20", "@BGA4 A1 25 -25 C 20 20"); },
         "landpat.ndf: line 5: pad: \"A1\" is defined twice"},
        {"a package pin defined twice",
         [](NdfProgramBuilder& p) {
             replace(p, "package.ndf", "@BGA4 50 PLASTIC ORB2 A2 25 25 C 20 20 0", "@BGA4 50 PLASTIC orb2 A1 25 25 C 20 20 0");
         },
         "package.ndf: line 3: pin: \"A1\" is defined twice"},
        {"a package of two families",
         [](NdfProgramBuilder& p) {
             replace(p, "package.ndf", "@BGA4 50 PLASTIC ORB2 A2 25 25 C 20 20 0", "@BGA4 50 PLASTIC ORB3 A2 25 25 C 20 20 0");
         },
         "package.ndf: line 3: family"},
        {"too few fields", [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@CAP 2 30 0 R 30 35", "@CAP 2 30 0 R"); },
         "landpat.ndf: line 8: field 6"},
        {"pin number beyond int16",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U1 4 \"B2\"", "@U1 40000 \"B2\""); },
         "pins.ndf: line 4: pin number"},
        {"a pin number listed twice in a row",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U1 4 \"B2\"", "@U1 3 \"B2\""); },
         "pins.ndf: line 4: pin number: pin 3 is listed twice"},
        {"a pin number listed twice after the pins left their order",  // C1 lists 2, then 1
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@J1 1 \"1\"", "@C1 2 \"3\""); },
         "pins.ndf: line 8: pin number: pin 2 is listed twice"},
        {"a pin number listed twice after other components' pins",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U3 4 \"4\"", "@U1 2 \"C1\""); },
         "pins.ndf: line 14: pin number: pin 2 is listed twice"},
        {"ORB2 with six slices",
         [](NdfProgramBuilder& p) {
             replace(p, "algslice.ndf", ".SLICE_ORDER: ORB2 0 (Top)                   Top+10         Btm-5         ",
                           ".SLICE_ORDER: ORB2 0 (Top) Top+1 Top+2 Top+3 Top+4 Top+5");
         },
         "algslice.ndf: line 4: slice order"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        const CompileRoot root;
        NdfProgramBuilder p = NdfProgramBuilder::demo();
        c.change(p);
        p.write(root.ndf());
        if (c.afterWrite) c.afterWrite(p, root.ndf());
        const CompileRun r = root.runArgs({"Demo Prog", "-n", root.ndf().string(), "-r", root.rtf().string()});
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(root.rtf()));
    }
}

}  // namespace
