#pragma once
// Parts of pads read by the CAD import, added to the export demo's board CPU
// (NdfFixture::buildExportDemo): land patterns of one outline drawn into the
// viewer's document with a pad at each angle, their packages as the package
// editor makes them, and their parts on top and bottom.

#include <cstdint>
#include <string>
#include <vector>

class NdfFixture;

// One pad of a part: its place and rotation in the land pattern (inches,
// degrees) and the copper layers of its pin, 'O' the part's own, 'X' the
// opposite one, '2' both.
struct PartPad {
    double x, y;
    float rotation;
    char layers;
};

struct Part {
    std::string reference;
    double x, y;
    float rotation;
    std::string surface;
    std::vector<PartPad> pads;
};

// A pad outline of the CAD data: the aperture, its code and sizes (A along its own X).
struct CadOutline {
    const char* name;
    int16_t code;  // 1 round, 9 round of two sizes (an oblong), 3 rectangle, 2 square
    double a, b;   // inches
};

// A land pattern of one pad per angle (in rows of `columns`, `pitch` inches
// apart, centred in X on the origin, the first row as far above it as the
// first column lies left of it), of one outline, surface-mount or drilled on
// both copper layers; its pins of the shape `pinShape` names, as a package
// library may name it ("Oblong"), or when empty of their pads' shape.
// `angles`: its pads' own, when not those given for all the land patterns.
struct CadLandPattern {
    const CadOutline* outline;
    bool throughHole;
    std::string name;
    int16_t geometry = 0;
    std::string pinShape = {};
    std::vector<double> angles = {};
    int columns = 5;
    double pitch = 0.05;
};

// A part placed once per land pattern, its pads' pins tested.
struct CadRow {
    Part part;
    const CadOutline* outline;
    bool throughHole;
    std::string pinShape;  // the land pattern's
    std::vector<double> angles;  // of its pads
};

// Where placeCadParts puts the parts: each land pattern at each rotation, on
// top and bottom, the n-th part (from 0, references `prefix` and n + 1) at
// (x + dx * (n % perRow), y + dy * (n / perRow)) inches.
struct CadPlacement {
    std::vector<float> rotations = {0, 30};
    double x = 0.3, y = 0.3, dx = 0.45, dy = 0.5;
    int perRow = 8;
    std::string prefix = "P";
};

// The land patterns drawn into the viewer's document (pads turned counter-
// clockwise by the angles), each placed once on a board block, and read by
// the CAD import as a new project reads them; each is copied, pad by pad as
// the import keeps it, to board CPU with its package: one pin on each pad, of
// the pad's shape (or the land pattern's pin shape) and sizes, as the package editor makes it (its default
// orientation a quarter turn, 0 to 270 from pad to pad, its length the pad's
// size along it, its orientation the editor's). The pins of the drilled land
// patterns carry their orientation a whole turn lower, as a library may hold it.
void addCadLandPatterns(NdfFixture& fx, std::vector<CadLandPattern>& landPatterns, const std::vector<double>& angles);

// Each land pattern placed on board CPU as `placement` gives (at 0 and 30
// degrees, on top and bottom), every pad's pin marked for test.
std::vector<CadRow> placeCadParts(NdfFixture& fx, const std::vector<CadLandPattern>& landPatterns,
                                  const std::vector<double>& angles, const CadPlacement& placement = {});
