#pragma once
// The one runner of the triangulation program, shared by Create New Mesh and
// the rebuild of a surface map from an NDF folder. Each run gets a private
// folder (mode 0700) in the temporary folder for its exchange files; the
// program gets the four paths and five values as an argument vector and is
// waited for while events run (the caller's form, when given, takes no input
// meanwhile). The run counts only when the log reports no error, the program
// ended with 0 and wrote both result files; their lines are read before the
// folder is removed (kept, and named in the step log, in a debug mode).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {
class Form;
}

namespace mdlMain {

// The program's file name, found without regard to case.
inline constexpr const char* kTriangulationProgram = "meshTriangulator";

// The folder the program is looked for in: "bin" below the home folder, the
// program's own folder in a debug mode.
std::string triangulationProgramFolder();
// The program's path, or empty when the folder holds no such file.
std::string findTriangulationProgram();

struct TriangulationRequest {
    // Writes SurfaceMap.ndf at the path given (the form's input); when empty,
    // strInputFile is passed as the input instead.
    std::function<void(const std::string& path)> writeInput;
    std::string strInputFile;
    int32_t intBoardRotation = 0;
    int32_t intPanelRotation = 0;
    int32_t intXExtentMils = 0;
    int32_t intYExtentMils = 0;
    ui::Form* busyForm = nullptr;  // held busy while the program runs
    std::string strStepLog;        // the step log naming a kept run folder
};

struct TriangulationOutcome {
    enum class Status {
        Done,            // both result files read
        ProgramErrors,   // the log reported errors: strMessage holds its error text
        FolderMissing,   // no "bin" below the home folder
        ProgramMissing,  // no program in its folder
        InputFailed,     // writeInput failed: strMessage says why
        RunFailed,       // not started, stopped, a non-zero exit or a missing result file
    };
    Status status = Status::RunFailed;
    std::string strMessage;
    std::string strProgram;
    std::string strInput, strPointIds, strTriangles, strLog;  // the exchange paths of the run
    std::vector<std::string> arguments;
    std::vector<std::string> pointLines;     // MapPointID.ndf, every line
    std::vector<std::string> triangleLines;  // TriangelMesh.ndf, every line
};

TriangulationOutcome runTriangulation(const TriangulationRequest& request);

}  // namespace mdlMain
