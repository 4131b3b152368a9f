#pragma once
// Runs the compiler on a hand-made program below a temporary root.

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "BoardCompiler.h"
#include "NdfProgramBuilder.h"
#include "TestSupport.h"

// replaceLine, failing the test when the line is not there.
inline void replace(NdfProgramBuilder& p, const std::string& file, const std::string& line, const std::string& with) {
    EXPECT_TRUE(p.replaceLine(file, line, with)) << file << " has no line " << line;
}

struct CompileRun {
    int32_t code = -1;
    std::string out, err;
};

class CompileRoot {
public:
    // The release root holds the built family plug-in, whose threshold bounds the compiler checks.
    explicit CompileRoot(bool withPlugin = true) {
        const std::filesystem::path plugin = twtest::binaryDir() / "orb2" / "ORB2.so";
        std::filesystem::create_directories(rel() / "bin");
        if (withPlugin && std::filesystem::exists(plugin))
            std::filesystem::create_symlink(plugin, rel() / "bin" / "ORB2.so");
    }
    std::filesystem::path ndf() const { return dir_ / "ndf root"; }
    std::filesystem::path rtf() const { return dir_ / "rtf root"; }
    std::filesystem::path rel() const { return dir_ / "rel"; }

    CompileRun run(const NdfProgramBuilder& program) const {
        program.write(ndf());
        return runArgs({program.name, "-n", ndf().string(), "-r", rtf().string()});
    }
    CompileRun runArgs(const std::vector<std::string>& args) const {
        std::ostringstream out, err;
        CompileRun r;
        r.code = boardcomp::runBoardComp(args, rel().string(), out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

private:
    twtest::TempDir dir_;
};
