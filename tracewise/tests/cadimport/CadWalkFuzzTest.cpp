// The import over randomly damaged copies of the two-board panel: outlines and
// other entities gone, empty or repeated names, inserts placing geometries
// that do not exist, values that are not finite, layers that do not exist.
// Every run must end in a model, a message or a clear error - never a crash
// (the sanitizers watch).
#include <cmath>
#include <limits>
#include <random>

#include "CadImportTestSupport.h"
#include "model/colBoards.h"
#include "project/mdlSaveLoadCadPasses.h"

namespace {

class CadWalkFuzz : public CadImportTest {
protected:
    std::vector<vxeditor::VxEntity*> entities() {
        std::vector<vxeditor::VxEntity*> out;
        for (const auto& g : vx.document().geometries)
            if (g && !g->deleted)
                for (const auto& e : g->entities)
                    if (e) out.push_back(e.get());
        return out;
    }

    void damage(std::mt19937& random) {
        vxeditor::VxDocument& doc = vx.document();
        const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        auto all = entities();
        if (all.empty()) return;
        vxeditor::VxEntity& e = *all[pick(all.size())];
        switch (pick(8)) {
            case 0: doc.deleteEntity(e, false); break;
            case 1: if (e.isInsert()) doc.renameInsert(e, ""); break;
            case 2: if (e.isInsert()) e.inserted = static_cast<int16_t>(pick(2) == 0 ? 32000 : doc.nextGeometry() + 3); break;
            case 3: {
                const int16_t g = static_cast<int16_t>(1 + pick(doc.geometries.size() - 1));
                if (doc.geometry(g)) doc.deleteGeometry(*doc.geometry(g));
                break;
            }
            case 4: e.x = pick(2) == 0 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity(); break;
            case 5: e.layer = 30000; break;
            case 6: {
                vxeditor::VxEntity& other = *all[pick(all.size())];
                if (e.isInsert() && other.isInsert()) doc.renameInsert(e, other.name);
                break;
            }
            case 7: e.rotation = std::numeric_limits<double>::infinity(); break;
        }
        doc.changed();
    }
};

}  // namespace

TEST_F(CadWalkFuzz, DamagedDocumentsEndInAModelAMessageOrAnError) {
    ui->setFailureHandler([](const std::string&) {});  // the double-pad question may come unasked for
    std::mt19937 random(20261221);
    int models = 0, messages = 0, errors = 0;
    for (int run = 0; run < 150; ++run) {
        SCOPED_TRACE(run);
        vx.loadFile("", false);
        buildPanelTwoBoards(vx);
        const int hits = 1 + run % 6;
        for (int i = 0; i < hits; ++i) damage(random);
        const auto fresh = newProject();
        gProject = fresh;
        ui->clearRecords();
        try {
            if (mdlSaveLoad::cleanCadData(fresh->strOriginalCADFormat) != 0) continue;
            vx.generatePinLocations();
            if (fresh->GetFiles()) {
                for (const auto& board : *fresh->colBoards()) fresh->GetLandPatternsPadDefaultPitchOrientationFamily(*board);
                ++models;
            } else {
                EXPECT_FALSE(ui->messages().empty());
                for (const auto& m : ui->messages()) EXPECT_FALSE(m.text.empty());
                ++messages;
            }
        } catch (const compat::Error& e) {
            EXPECT_FALSE(e.description.empty());
            ++errors;
        }
    }
    EXPECT_GT(models, 0);
    EXPECT_GT(messages, 0);
    (void)errors;
}
