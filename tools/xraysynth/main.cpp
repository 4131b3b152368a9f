// xraysynth: draws the X-ray images of a compiled board instance.
//   xraysynth --board <RTF root> <panel> <key> --out <folder> [--plant <file>] [--calib <REL>]
// The engine loads the instance from the RTF root (release root REL, else
// RELROOT; frames of the size REL/config/boardcomp.cfg gives the compiler,
// else 512 x 512); with --calib the legacy thickness table of every FOV_XREF line is
// first written into REL/CALIB. Exit 0; 2 bad arguments; 3 a load or plant
// error (an RTF or release root that is no folder, a plant file that is
// missing, a folder, unreadable, empty or without a plant), one line naming
// the input; 4 a write failure.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BoardCompiler.h"
#include "HostEnvironment.h"
#include "HostRuntimeFolder.h"
#include "HostServers.h"
#include "SynthBoard.h"
#include "XraySynth.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"

namespace fs = std::filesystem;

namespace {

int usage(const std::string& why) {
    std::cerr << "xraysynth: " << why << "\n"
              << "usage: xraysynth --board <RTF root> <panel> <key> --out <folder> [--plant <file>] [--calib <REL>]\n";
    return 2;
}

struct Arguments {
    std::string rtf, panel, key, plant, out, calib;
};

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        if (arg == "--board") {
            if (!value(a.rtf) || !value(a.panel) || !value(a.key)) return usage("--board needs <RTF root> <panel> <key>");
        } else if (arg == "--plant") {
            if (!value(a.plant)) return usage("--plant needs a file");
        } else if (arg == "--out") {
            if (!value(a.out)) return usage("--out needs a folder");
        } else if (arg == "--calib") {
            if (!value(a.calib)) return usage("--calib needs a release root");
        } else {
            return usage("unknown argument \"" + arg + "\"");
        }
    }
    if (a.rtf.empty() || a.out.empty()) return usage("--board and --out are required");
    if (a.panel.size() > CIASCAD::maxNameLength || a.key.size() > CIASCAD::maxNameLength)
        return usage("the panel and the key have at most 127 characters");
    std::string rel = a.calib;
    if (rel.empty()) {
        const char* env = std::getenv("RELROOT");
        if (!env || !*env) return usage("no --calib and RELROOT is not set");
        rel = env;
    }

    // The folders it reads from must be there: the engine would only fail to load, or a release root be made up.
    for (const auto& [folder, what] : {std::pair<const std::string&, const char*>{a.rtf, "the RTF root"},
                                       std::pair<const std::string&, const char*>{rel, "the release root"}}) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            std::cerr << "xraysynth: " << folder << ": " << what << " is " << (fs::exists(folder, ec) ? "no folder" : "missing")
                      << "\n";
            return 3;
        }
    }

    std::vector<xraysynth::Plant> plants;
    xraysynth::SynthOptions synth;
    try {
        // The frame size the compiler laid the regions out for.
        const boardcomp::CompileSettings frame = boardcomp::readCompileSettings(rel);
        synth.frameWidth = frame.frameWidth;
        synth.frameHeight = frame.frameHeight;
        if (!a.plant.empty()) plants = xraysynth::readPlants(a.plant);
    } catch (const std::exception& e) {
        std::cerr << "xraysynth: " << e.what() << "\n";
        return 3;
    }

    std::error_code ec;
    const fs::path work = fs::temp_directory_path() / ("xraysynth-" + std::to_string(::getpid()));
    fs::create_directories(a.out, ec);
    if (ec) {
        std::cerr << "xraysynth: " << a.out << ": " << ec.message() << "\n";
        return 4;
    }
    int status = 0;
    {
        vexarhost::HostEnvironment env(work, {}, "");
        env.setVariable("RELROOT", rel);
        env.setVariable("IASROOT", (fs::path(rel) / "voz").string());
        env.setVariable("RTFROOT", a.rtf);
        vexarhost::ServerOptions options;
        options.frameWidth = synth.frameWidth;
        options.frameHeight = synth.frameHeight;
        vexarhost::HostServers servers(a.out, options);
        CVexar engine;
        if (engine.Init() != 0) {
            std::cerr << "xraysynth: the engine did not start\n";
            status = 3;
        }
        if (status == 0 && !a.calib.empty()) {
            // The cross reference through the engine's own reader.
            try {
                CIASCAD probe(&engine);
                probe.panelName = a.panel;
                probe.boardName = a.key;
                probe.boardRecord.fovCount = 32767;
                probe.boardRecord.crossReferenceCapacity = 32767;
                probe.readFovCrossReference();
                const std::vector<float> table = xraysynth::linearLegacyTable();
                for (const auto& e : probe.crossReference()) {
                    const std::string file = getSolderThicknessTableFile(
                        static_cast<int32_t>(e.fovMils + 0.5f), e.cameraSetting);
                    const std::string path = enginepaths::toSlashes(file);
                    std::string error;
                    fs::create_directories(fs::path(path).parent_path(), ec);
                    if (!xraysynth::writeLegacyTable(path, table, error)) {
                        std::cerr << "xraysynth: " << error << "\n";
                        status = 4;
                        break;
                    }
                }
            } catch (const std::exception& e) {
                std::cerr << "xraysynth: FOV_XREF.RTF of " << a.panel << " " << a.key << ": " << e.what() << "\n";
                status = 3;
            }
        }
        if (status == 0) {
            LOAD_BRDCAD_INFO request{};
            // The instance's board number, as the host loads it.
            request.boardNumber = std::max(1, vexarhost::compiledBoardNumber(a.rtf, a.panel, a.key));
            std::strncpy(request.boardName, a.key.c_str(), sizeof request.boardName - 1);
            std::strncpy(request.panelName, a.panel.c_str(), sizeof request.panelName - 1);
            if (engine.LoadBoardCAD(&request) != 0 || !engine.getCAD() || !engine.getCAD()->loaded) {
                std::cerr << "xraysynth: the engine could not load " << a.panel << " " << a.key << " from " << a.rtf
                          << "\n";
                status = 3;
            }
        }
        if (status == 0) {
            try {
                xraysynth::drawBoard(*engine.getCAD(), plants, a.plant, a.out, synth);
            } catch (const xraysynth::WriteError& e) {
                std::cerr << "xraysynth: " << e.what() << "\n";
                status = 4;
            } catch (const std::exception& e) {
                std::cerr << "xraysynth: " << e.what() << "\n";
                status = 3;
            }
        }
        engine.DeInit();
    }
    fs::remove_all(work, ec);
    return status;
}
