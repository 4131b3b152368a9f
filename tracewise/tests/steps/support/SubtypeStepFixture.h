#pragma once
// The board of the subtype step tests, grown from the steps' world through the
// model: U1 (BGA16, ORB2) in one subtype; U2 (QFP32) split 24/8 over two
// Gullwing subtypes; R1 and C1 single-pin chips; U3 (QFP32) with tested pins
// in the subtype named after its package (empty subtype texts), pins 30 and 31
// "NO TEST" in the marked form and pin 32 written without its mark; U4
// (BGA16) whole under "NO LOAD"; U5 without a package; U6 (R0603) on the
// bottom side; the inspection family "Zones" with a tested and a "NO TEST" zone.

#include <string>
#include <vector>

#include "StepsFixture.h"

namespace ui {
class Tree;
}
class frmStepSubtypeComponents;

namespace steps_test {

class SubtypeWorld : public StepsWorld {
public:
    SubtypeWorld();
    // The step made (registered when needed), opened as the control panel
    // opens it and given the focus.
    frmStepSubtypeComponents& openStep();
    // One line per node, depth first: level, key, text, image, tag, value.
    static std::vector<std::string> dump(ui::Tree& tree);
};

}  // namespace steps_test
