/*
 * Builds the surroundings one import test runs in, drives a file through the import and takes
 * everything down again. The constructor exchanges the globals gProject and g_clsPlexora for the
 * test's own objects, and the destructor puts the previous ones back. The lookup helpers read the
 * document held by the shared viewer control, so they answer for whatever was loaded or built
 * last.
 */
#include "CadImportTestSupport.h"

#include "app/DirectoryUtilk7rLog.h"
#include "model/clsBoard.h"
#include "model/colBoards.h"
#include "model/mdlMainNewProject.h"
#include "project/mdlSaveLoadCadPasses.h"

CadImportTest::CadImportTest() {
    // The folders must exist and be the root before the project is created, so that a path looked
    // up on the way resolves inside the temporary tree.
    ScopedDirectories::makeReleaseTree(tree_.path());
    ScopedDirectories::useRoot(tree_.str());
    project = newProject();
    savedProject_ = std::exchange(gProject, project);
    savedSettings_ = std::exchange(g_clsPlexora, settings);
    progress().unload();
}

// The body runs before the members are destroyed, so the window is unloaded while the scripted
// services and the folders still exist.
CadImportTest::~CadImportTest() {
    progress().unload();
    gProject = std::move(savedProject_);
    g_clsPlexora = std::move(savedSettings_);
}

std::shared_ptr<clsProject> CadImportTest::newProject(const std::string& format, const std::string& name) {
    mdlMain::ProjectValues values;
    values.strName = name;
    values.strOriginalCADFormat = format;
    values.intUnitsOfMeasurement = 1;
    return mdlMain::newProjectFromValues(values);
}

bool CadImportTest::importFile(const std::string& path, int16_t* cleanResult) {
    return importFile(project, path, cleanResult);
}

bool CadImportTest::importFile(const std::shared_ptr<clsProject>& projectPtr, const std::string& path,
                               int16_t* cleanResult) {
    clsProject& into = *projectPtr;
    // Code that reaches for the global must see the project being filled. It stays set afterwards,
    // until the destructor.
    gProject = projectPtr;
    progress().show();
    progress().lblMessage.setCaption("Initial data load.");
    vx.setDrawing(false);
    if (!into.LoadVXFile(path)) return false;
    const int16_t cleaned = mdlSaveLoad::cleanCadData(into.strOriginalCADFormat);
    // Stored before the test for failure, so the caller also gets the code that stopped the
    // import.
    if (cleanResult) *cleanResult = cleaned;
    if (cleaned != 0) return false;
    vx.generatePinLocations();  // 214
    if (!into.GetFiles()) return false;
    for (const auto& board : *into.colBoards()) into.GetLandPatternsPadDefaultPitchOrientationFamily(*board);
    return true;
}

std::string CadImportTest::writeDocument(const std::string& name) {
    const auto path = tree_.path() / name;
    writeCadFixture(vx, path);
    return path.string();
}

std::string CadImportTest::errorLog() const {
    const auto path = std::filesystem::path(DirectoryUtilk7r::getLogDirectory()) / "tracewise.log";
    return std::filesystem::exists(path) ? twtest::readFileBytes(path) : std::string();
}

int16_t CadImportTest::geometryNamed(const std::string& name) const {
    // Skips empty slots and geometries marked deleted, which stay in the list.
    for (const auto& g : vx.document().geometries)
        if (g && !g->deleted && g->name == name) return g->number;
    ADD_FAILURE() << "no geometry " << name;
    return 0;
}

std::string CadImportTest::attributeOf(int16_t geometry, int32_t position, const std::string& keyword) {
    // Moves the viewer's current geometry or entity as a side effect.
    const int16_t made = position == 0 ? vx.setCurrentGeometry(geometry) : vx.setCurrentEntity(geometry, position);
    int16_t index = 0;
    std::string value;
    if (made != 0 || vx.getKeywordIndex(keyword, index) != 0 || vx.getAttributeValue(index, value) != 0)
        return "<none>";
    return value;
}

std::vector<int32_t> CadImportTest::insertsOfType(int16_t geometry, int16_t insertType) {
    std::vector<int32_t> list;
    vx.listInsertsOfType(geometry, insertType, list);
    return list;
}

std::string CadImportTest::insertName(int16_t geometry, int32_t position) {
    int16_t inserted = 0, mirror = 0, type = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    std::string name;
    vx.getInsert(geometry, position, inserted, x, y, scale, rotation, mirror, type, name);
    return name;
}
