// Every deep copy entry point on the small project: equal values, no shared
// object, and changes to the copy leave the source as it was.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/ModelDump.h"
#include "fixtures/SmallProject.h"
#include "model/clsProject.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colAttributes.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colPackageLibraries.h"
#include "model/colSurfaceMaps.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"

namespace {

// What one entry point gives: dumps of its source and of the copy it made, and
// a change to that copy.
struct CopyRun {
    // Called twice, before and after the change, so it must read the live source each time and not
    // a stored result.
    std::function<void(ModelDump&)> dumpSource;
    std::function<void(ModelDump&)> dumpCopy;
    // The change has to touch something the dump prints, otherwise the test's final comparison of
    // the copy fails.
    std::function<void()> changeCopy;
};

// The project is passed in when the case runs, which lets the test hand each case a new one.
struct CopyCase {
    const char* name;
    std::function<CopyRun(const std::shared_ptr<clsProject>&)> run;
};

std::shared_ptr<clsBoard> mainBoard(const clsProject& p) { return p.colBoards()->Item("2"); }

// A renamed component, a moved pin and a new pad attribute, where the copy has them.
void changeComponents(colComponents& c) {
    // The rename goes by position and affects the first component only, so "U2" in the next line
    // is still a valid key.
    c.ChangeComponentKeyName(1, "U1_1");
    c.Item("U2")->colSubtypePins()->Item("5")->dblAbsXLoc += 3;
}
// The attribute sits three levels down, below land pattern and pad. If the copy shared any of
// these levels with the source, the source's dump would change too.
void changeLandPatterns(colLandPatterns& l) { l.Item("10")->colPads()->Item("A1")->colAttributes()->Add("NEW", "1", "NEW"); }
void changeBoard(clsBoard& b) {
    changeComponents(*b.colComponents());
    changeLandPatterns(*b.colLandPatterns());
}

// A run over a source object of type T dumped by `dump`: the copy, its dump and the change.
template <class T, class Copy, class Dump, class Change>
CopyRun runOf(std::shared_ptr<T> source, Copy copySelf, Dump dump, Change change) {
    // The copy is made once, here, and not inside the lambdas, so that the dumps and the change
    // all see the same object.
    auto copy = copySelf(*source);
    // The lambdas hold source and copy by shared pointer, which keeps both alive after runOf
    // returns. One dump function serves both, so a difference in text can come only from the
    // objects.
    return CopyRun{[source, dump](ModelDump& d) { dump(d, *source); }, [copy, dump](ModelDump& d) { dump(d, *copy); },
                   [copy, change] { change(*copy); }};
}

// Each case names an entry point and gives runOf its source, the CopySelf call, the matching dump
// and a change. A class that gains its own CopySelf needs a case here to be covered.
const CopyCase copyCases[] = {
    {"colBoards", [](const std::shared_ptr<clsProject>& p) {
         return runOf(p->colBoards(), [](const colBoards& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colBoards& c) { d.boards(c); },
                      [](colBoards& c) { changeBoard(*c.Item(1)); });
     }},
    {"clsBoard", [](const std::shared_ptr<clsProject>& p) {
         return runOf(mainBoard(*p), [](const clsBoard& b) { return b.CopySelf(); },
                      [](ModelDump& d, const clsBoard& b) { d.board(b); }, [](clsBoard& b) { changeBoard(b); });
     }},
    {"colPanels", [](const std::shared_ptr<clsProject>& p) {
         return runOf(p->colPanels(), [](const colPanels& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colPanels& c) { d.panels(c); },
                      [](colPanels& c) {
                          auto instances = c.Item(1)->colBoardInstances();
                          // The first instance is renamed by position, then another is changed by
                          // its key "B2", which tests both the key list and the elements.
                          instances->ChangeBoardInstanceKeyName(1, "B9");
                          instances->Item("B2")->sglX = -5;
                      });
     }},
    {"colPackages", [](const std::shared_ptr<clsProject>& p) {
         return runOf(p->colPackages(), [](const colPackages& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colPackages& c) { d.packages(c); },
                      [](colPackages& c) {
                          // A pin below the package, the package's key and a value set through a
                          // call are changed in turn. Position 1 is neither QFP32 nor R0603, so
                          // those keys stay usable.
                          c.Item("QFP32")->colPins()->Item("3")->dblXLocation = 99;
                          c.ChangePackageKeyName(1, "BGA16X");
                          // With an argument the call sets the pitch; without one it reads it.
                          c.Item("R0603")->dblSinglePinPitch(2);
                      });
     }},
    {"colComponents", [](const std::shared_ptr<clsProject>& p) {
         return runOf(mainBoard(*p)->colComponents(), [](const colComponents& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colComponents& c) { d.components(c); },
                      [](colComponents& c) { changeComponents(c); });
     }},
    {"clsComponent", [](const std::shared_ptr<clsProject>& p) {
         return runOf(mainBoard(*p)->colComponents()->Item("U2"), [](const clsComponent& c) { return c.CopySelf(); },
                      [](ModelDump& d, const clsComponent& c) { d.component(c); },
                      [](clsComponent& c) {
                          // A component copied on its own belongs to no collection, so its name is
                          // set directly and no key has to change with it.
                          c.strReferenceName = "U2_1";
                          c.colSubtypePins()->Item("1")->dblAbsXLoc = -1;
                          c.colAttributes()->Add("REFNAME", "U2_1", "REFNAME");
                      });
     }},
    {"colPads", [](const std::shared_ptr<clsProject>& p) {
         return runOf(mainBoard(*p)->colLandPatterns()->Item("11")->colPads(),
                      [](const colPads& c) { return c.CopySelf(); }, [](ModelDump& d, const colPads& c) { d.pads(c); },
                      [](colPads& c) {
                          c.Item("7")->sglXLocation = 42;
                          c.Item("7")->colAttributes()->Add("NEW", "x", "NEW");
                      });
     }},
    {"colLandPatterns", [](const std::shared_ptr<clsProject>& p) {
         return runOf(mainBoard(*p)->colLandPatterns(), [](const colLandPatterns& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colLandPatterns& c) { d.landPatterns(c); },
                      [](colLandPatterns& c) {
                          changeLandPatterns(c);
                          // Reaches the package library entries, which changeLandPatterns leaves
                          // alone.
                          c.Item("12")->colPackageLibraries()->ChangePackageLibraryKeyName(1, "R0603X");
                      });
     }},
    {"colBoardInstances", [](const std::shared_ptr<clsProject>& p) {
         return runOf(p->colPanels()->Item("1")->colBoardInstances(),
                      [](const colBoardInstances& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colBoardInstances& c) { d.boardInstances(c); },
                      [](colBoardInstances& c) {
                          c.ChangeBoardInstanceKeyName(2, "B7");
                          // Uses the position, so it does not depend on the key changed just
                          // before.
                          c.Item(1)->strPipSensor = "RIGHT";
                      });
     }},
    {"colAttributes", [](const std::shared_ptr<clsProject>& p) {
         return runOf(mainBoard(*p)->colComponents()->Item("R1")->colAttributes(),
                      [](const colAttributes& c) { return c.CopySelf(); },
                      [](ModelDump& d, const colAttributes& c) { d.attributes(c); },
                      [](colAttributes& c) {
                          // Changing an existing attribute would reveal a shared element, and
                          // adding one would reveal a shared collection.
                          c.Item("VALUE")->strValue("0805");
                          c.Add("NEW", "1", "NEW");
                      });
     }},
};

TEST(DeepCopy, EveryEntryPointCopiesTheWholeTreeAndSharesNothing) {
    for (const auto& entry : copyCases) {
        // The checks go on after a failure, so the trace is what tells which entry point a message
        // belongs to.
        SCOPED_TRACE(entry.name);
        // A new project for each case keeps one case's changes out of the next.
        auto project = makeSmallProject();
        const CopyRun run = entry.run(project);
        ModelDump source, copy;
        run.dumpSource(source);
        run.dumpCopy(copy);
        // Guards the two checks below: a dump that reached only the top object could be equal and
        // unshared without proving anything about the tree.
        EXPECT_GT(source.objects.size(), 1u);
        EXPECT_EQ(source.text, copy.text);
        // Equal text would also result if the copy handed out the source's own children, so
        // sharing is checked separately.
        EXPECT_TRUE(source.sharesNothingWith(copy));

        run.changeCopy();
        ModelDump sourceAfter, copyAfter;
        run.dumpSource(sourceAfter);
        run.dumpCopy(copyAfter);
        EXPECT_EQ(source.text, sourceAfter.text);
        // Shows that the change took effect. Without it, the unchanged source in the line before
        // would prove nothing.
        EXPECT_NE(copy.text, copyAfter.text);
    }
}

TEST(DeepCopy, BoardCopyCarriesTheSetupSets) {
    auto project = makeSmallProject();
    auto copy = mainBoard(*project)->CopySelf();
    auto groups = copy->clsBoardThicknessPoints()->colBoardThicknessGroups();
    EXPECT_EQ(groups->Count(), 1);
    EXPECT_EQ(groups->Item("Group1")->strComponent, "U1");
    EXPECT_EQ(copy->colSurfaceMaps()->Item("Top")->strPlacementAlgorithm, "Center of Grid");
    // Gives the copy a second group, while the source, read again through the project, must still
    // have one.
    groups->Add("U2", "1", 0.5, 0, 1, "Group2");
    EXPECT_EQ(mainBoard(*project)->clsBoardThicknessPoints()->colBoardThicknessGroups()->Count(), 1);
}

}  // namespace
