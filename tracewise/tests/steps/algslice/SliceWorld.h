#pragma once
// The slice editor's world: the shell sandbox with a project of the NDF
// fixture's builders, the engine's family file in the VOZ folder and a slice
// defaults file in the release configuration, the editor registered.
//
// Board "B" on panel "P" (geometry 100): U1 ORB2 (pins in S1 and S2), U2
// Gullwing (pins in G1, one "NO TESTGULLWING|S3|U2|5" pin), R1 Res, C1 Cap and
// the inspection family PTH with zones Z1 and Z2. The panel stores ORB2
// ("ALL" and an unused S9) and CHIP (only an unused OLD, no "ALL").

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "ShellTestSupport.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"

class clsPanel;

namespace slice_test {

using Editor = frmPanelOptAlgsliceEditor;
using Strings = std::vector<std::string>;

extern const char* const kFamilyFile;
extern const char* const kDefaultsFile;

class SliceWorld {
public:
    SliceWorld();
    ~SliceWorld();

    clsPanel& panel();
    void writeFamilyFile(const std::string& text);
    void writeDefaultsFile(const std::string& text);
    std::filesystem::path familyPath() const;
    std::filesystem::path defaultsPath() const;

    // Opens the editor from the panel option menu as the user does.
    Editor& open();
    static Editor* editor();
    static Editor& form();  // made, maybe not loaded

    // The panel's slice families: "FAMILY[key] max: SUB[key] pad ex single {SLICE1=name/ALG,ALG ...}; ...".
    std::string panelSlices();
    // Grid rows joined by "|", from row 0, columns 0 to lastCol.
    static Strings rows(ui::Grid& g, int lastCol);
    // The step log's texts without the time.
    static Strings logTexts();
    std::vector<ui::MessageBoxRequest> boxes() { return box.ui().messages(); }

    ShellSandbox box;
    std::unique_ptr<NdfFixture> fx;
};

// Types a value into a cell as a person does: click (within 80 twips), type, Enter.
void typeCell(ui::Grid& g, int r, int c, const std::string& text);
// Picks an entry of a cell's drop-down list.
void pickCell(ui::Grid& g, int r, int c, const std::string& entry);
// A click on a cell: press and release at its centre.
void clickCell(ui::Grid& g, int r, int c);

}  // namespace slice_test
