#pragma once
// The world of the library writers' tests: an open project in mils (or
// millimetres) built in memory, a scripted feedback, and text dumps of the
// six tables compared with golden files kept beside the tests.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ScopedViewer.h"
#include "TestSupport.h"
#include "ViewerTestSupport.h"
#include "library/mdlPackageLibraryWrite.h"

class clsPackage;
class clsBoard;

namespace library_test {

namespace W = mdlPackageLibraryWrite;

class ScriptedFeedback : public W::Feedback {
public:
    void progress(const W::Progress& p) override { bars.push_back(p); }
    W::Collision collision(const std::string& kind, const std::string& message, std::string& name) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    W::Answer messageBox(const std::string& text, W::Buttons buttons, W::Icon icon, const std::string& title) override;
    bool goOnAfterFailure(const compat::Error& error) override;

    // Answers, taken in order; running out fails the test and skips.
    std::deque<std::pair<W::Collision, std::string>> collisions;  // answer and the text of the name box
    std::deque<std::string> inputs;
    std::deque<W::Answer> answers;  // of Yes/No boxes
    bool debugMode = false;

    std::vector<W::Progress> bars;
    std::vector<std::string> collisionKinds;  // kind + ":" + name shown
    std::vector<std::string> prompts;
    std::vector<std::string> messages;  // title + "|" + text
    std::vector<std::string> failures;
};

class WriterWorld {
public:
    // Page unit 1 (mils) or 2 (millimetres). Board A: U1 and U2 on SO8
    // (package SO8, source library L1, "Modified"), R1 on 0603 (package
    // R0603), TP1 on 0603 (package PINLESS, no pins). Board B: U7 on a land
    // pattern also named SO8 with other pads (package SO8). Tuned family
    // GULLWING: project subtypes S1 and S2 mapped to tuned T1 (algorithms
    // ALG1 and ALG2, one threshold with an empty comment), S3 to T3.
    explicit WriterWorld(int16_t pageUnit = 1);

    clsPackage& package(const std::string& name);
    clsBoard& board(const std::string& name);
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A library built through tw_mkpkglib: the template when rows are empty.
    std::string makeLibrary(const std::string& name, const std::string& rows = {});
    // L1: the SO8 package and land pattern of board A with pad 1 one mil
    // further right, and Threshold rows (AB, C), (A, BC), (Universal, 2DX),
    // (Universal2D, X).
    std::string makeL1(const std::string& name = "L1.mdb");
    // A threshold import database: libraries LibA and LibB, families Gullwing
    // and ORB2, an extra column Notes; LTKey 1 (LibA, Gullwing, " sub1 ") has a
    // row with a null Algorithm and one with a null ThresholdName.
    std::string makeThresholdDatabase(const std::string& name = "thresholds.mdb");
    // Every row of the six tables, typed, in insertion order.
    static std::string dump(const std::string& library);
    // Compares with golden/<name>.txt (TW_UPDATE_GOLDEN=1 writes it).
    static void expectGolden(const std::string& library, const std::string& name);
    // Makes every insert into `table` fail (Pin, LP_Pad or a table with a
    // PackageName column).
    static void failInserts(const std::string& library, const std::string& table);

    ScopedViewer viewer;
    ScopedCore core;
    twtest::TempDir dir;
    ScriptedFeedback feedback;
};

}  // namespace library_test
