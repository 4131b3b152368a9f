// Fuzz target of the NDF import's converter and readers over mutated files of
// the hand-made demo program: the first byte picks the file, the rest are its
// lines. The converter must answer a document or a refusal naming the file. The
// project the conversion would build is made from the demo's own land
// patterns, packages and board records; each input is read into a fresh copy
// and must end in True or False (a refusal or the general error), never in an
// escaped error or a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "NdfProgramBuilder.h"
#include "app/Assert.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/mdlMainNewProject.h"
#include "ndf/NullNdfFeedback.h"
#include "project/mdlNDFLoadImport.h"
#include "ndftovx/NdfToVxImport.h"
#include "vxeditor/VxControl.h"

namespace {

namespace fs = std::filesystem;

// Splits on blanks of any length, so no field is ever empty and f[0][0] can be read once the field
// count has been checked. A blank line gives an empty list, which is why callers test the size
// first.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// Reads the leading number of the text, so "12x" gives 12. Text with no number at its start, or
// one out of range, gives 0 instead of an exception, and a heading or odd field cannot stop the
// project from being built.
double number(const std::string& s) {
    try {
        return std::stod(s);
    } catch (const std::exception&) {
        return 0;
    }
}

// The project the converted demo would give: board "BRD_A1|BRD_B1", its
// land patterns and components from the demo's files, two instances.
void buildProject(const NdfProgramBuilder& demo) {
    gProject = mdlMain::newProjectFromValues({});
    clsProject& p = *gProject;
    clsBoard& board = *p.colBoards()->Add(1, 0, "BRD_A1|BRD_B1", 1, 1, 3000, 2000, "1");
    int32_t geometry = 10;
    std::vector<std::vector<std::string>> padRecords;  // footprint, pad, x, y, shape, dx, dy
    // Both pad files are brought into the same seven fields first, so one loop below can make the
    // pads whichever file a record came from.
    for (const std::string& line : demo.files.at("landpat.ndf")) {
        const auto f = fields(line);
        if (f.size() >= 7 && f[0][0] == '@') padRecords.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    }
    for (const std::string& line : demo.files.at("padgeom.ndf")) {
        const auto f = fields(line);
        // Here the shape stands in field 5 and the sizes in fields 8 and 9, hence the jump in the
        // indexes and the higher minimum of ten fields.
        if (f.size() >= 10 && f[0][0] == '@') padRecords.push_back({f[0], f[1], f[2], f[3], f[5], f[8], f[9]});
    }
    for (const auto& f : padRecords) {
        // Drops the leading '@' that marks a record, so "@SO8" becomes "SO8".
        const std::string name = f[0].substr(1);
        std::shared_ptr<clsLandPattern> lp;
        // The search goes by name because a land pattern is added under its geometry number, not
        // its name. Records of one footprint thus share one pattern.
        for (const auto& l : *board.colLandPatterns())
            if (l->strName == name) lp = l;
        if (!lp) {
            // Counted up before use, so the first pattern gets 11. Components refer to their
            // pattern by this number later on.
            ++geometry;
            lp = board.colLandPatterns()->Add(geometry, name, true, std::to_string(geometry));
        }
        auto pad = lp->colPads()->Add(f[1], 0, 0, static_cast<float>(number(f[2])), static_cast<float>(number(f[3])),
                                      f[4] == "C" ? "Round" : "Rectangle", static_cast<float>(number(f[5])),
                                      static_cast<float>(number(f[6])), 0, f[1]);
        // Taken after the Add, so the count already includes this pad and numbering starts at 1.
        pad->lngNumber = lp->colPads()->Count();
        pad->blnTop = true;
    }
    for (const std::string& line : demo.files.at("package.ndf")) {
        const auto f = fields(line);
        if (f.size() < 11 || f[0][0] != '@') continue;
        // There is one record for each pin. The first record of a name creates the package and
        // later ones only add pins to it.
        const std::string name = f[0].substr(1);
        if (!p.colPackages()->Exists(name))
            p.colPackages()->Add(name, 0, true, f[3], 0, 0, 0, "", "New Package", 0, 0, name);
        clsPackage& package = *p.colPackages()->Item(name);
        // Taken before the Add, unlike the pad number above, so 1 has to be added to the count.
        const int32_t n = package.colPins()->Count() + 1;
        package.colPins()->Add(f[4], n, "Rectangle", number(f[8]), number(f[9]), 0, number(f[5]), number(f[6]), 0, 0,
                               number(f[1]), f[3], "", true, number(f[5]), number(f[6]), "Rectangle", number(f[8]),
                               number(f[9]), 0, 0, f[4]);
    }
    for (const char* side : {"BRD_A1/board.ndf", "BRD_B1/board.ndf"}) {
        for (const std::string& line : demo.files.at(side)) {
            const auto f = fields(line);
            if (f.size() < 5 || f[0][0] != '@') continue;
            std::shared_ptr<clsLandPattern> lp;
            // Must run after the land patterns are made: a component is placed only if field 4
            // names one of them.
            for (const auto& l : *board.colLandPatterns())
                if (l->strName == f[4]) lp = l;
            const std::string ref = f[0].substr(1);
            // A reference already placed is skipped, so the first record wins, also across the two
            // sides, as both fill the same component collection.
            if (!lp || board.colComponents()->Exists(ref)) continue;
            board.colComponents()->Add(ref, lp->intGeometrynumber, 0, lp->strName, static_cast<float>(number(f[1])),
                                       static_cast<float>(number(f[2])), static_cast<float>(number(f[3])),
                                       side[4] == 'A' ? "T" : "B", true, ref);
        }
    }
    clsPanel& panel = *p.colPanels()->Add(100, 0, "k7r panel", 1, 8, 6000, 4000, "100");
    // Has to equal the number the panel was added under.
    p.intCurrentPanelGeometryNumber = 100;
    panel.colBoardInstances()->Add("Board_1", 1, 1, 500, 500, 0, 0, "Board_1");
    panel.colBoardInstances()->Add("Board_2", 2, 1, 5500, 500, 90, 0, "Board_2");
}

// Made once and kept for the whole run. The process id in the folder name keeps fuzzers running
// side by side out of each other's files.
struct Setup {
    fs::path root;
    fs::path folder;
    NdfProgramBuilder program = NdfProgramBuilder::demo();
    std::vector<std::string> names;
    Setup() {
        root = fs::temp_directory_path() / ("ndfimport-fuzz-" + std::to_string(::getpid()));
        // The program's roots are globals; they are all pointed below the work folder before the
        // settings object is made.
        mdlMain::g_strNdfRoot = root.string();
        mdlMain::g_strRtfRoot = (root / "RTF").string();
        mdlMain::g_strRelRoot = (root / "REL").string();
        mdlMain::g_strHomeDir = (root / "REL").string();
        mdlMain::g_strVozRoot = (root / "VOZ").string();
        mdlMain::g_strSettingsDir = (root / "REL/config/tracewise").string();
        fs::create_directories(root / "REL/log");
        folder = program.write(root);
        // The file names in the builder's order; the first input byte is an index into this list.
        for (const auto& entry : program.files) names.push_back(entry.first);
        g_clsPlexora = std::make_shared<clsPlexora>();
        // A failed check of an outside file is the reader's business: it must not end the run.
        Assert::setFailureHandler([](std::string_view where) { throw std::runtime_error(std::string(where)); });
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Splits at newlines and keeps empty lines. "a\n" gives "a" and "", and empty text gives one empty
// line, because the loop also runs when start equals the size.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Setup setup;
    // The first byte is read below and size - 1 would wrap around, so an empty input has to stop
    // here.
    if (size == 0) return 0;
    const std::string& file = setup.names[data[0] % setup.names.size()];
    // Only the copy is changed. The original text is still needed to build the project and to put
    // the file back.
    NdfProgramBuilder mutated = setup.program;
    mutated.files[file] = linesOf(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    mutated.writeFile(setup.root, file);
    {
        // The viewer lives only in this block, so the converter's result is gone before the import
        // reads the folder.
        vxeditor::VxControl converted;
        std::string message;
        // A negative result is a refusal and has to come with a message. Nothing is caught here,
        // so an exception from the converter ends the run as a finding.
        if (ndftovx::convertNdfFolder(converted, setup.folder.string(), message) < 0 && message.empty()) __builtin_trap();
    }
    // Built from the unchanged program, so each input meets the same project and the file lookups
    // by name cannot fail.
    buildProject(setup.program);
    NullNdfFeedback feedback;
    (void)mdlNDFLoad::readNdfDirectories(mutated.name, setup.folder.string(), feedback, mdlNDFLoad::NdfLoadServices{});
    // Puts back the one file that was changed. Otherwise the next input would run on top of this
    // one, and a finding could not be repeated from its input alone.
    setup.program.writeFile(setup.root, file);
    return 0;
}
