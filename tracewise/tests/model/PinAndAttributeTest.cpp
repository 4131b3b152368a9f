// Pin orientations, the single-pin pitch, and attribute values under "." and
// "," as decimal symbol.

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "compat/LocaleSymbols.h"
#include "model/colAttributes.h"
#include "model/colPackages.h"
#include "model/colPins.h"

namespace {

// Builds pins, packages and attributes, mostly through their collections, and checks what the
// setters, the readers and CopySelf leave behind. Setting one orientation of a pin rewrites the
// other. Setting the single pitch of a package rewrites the pitch of the pins it holds at that
// moment, so the order of adding pins and setting the pitch matters. Attributes keep the text they
// were given, while the reader gives it in the form of the locale symbols in force, which one test
// swaps for a scope.
std::shared_ptr<clsPin> addPin(colPins& pins, const std::string& name, double pitch) {
    return pins.Add(name, 1, "Round", 0, 0, 0, 0, 0, 0, 0, pitch, "", "", true, 0, 0, "", 0, 0, 0, 0, name);
}

struct OrientationCase {
    double set;
    double other;
};

// The other side is 360 minus the set value, so 90 gives 270 and 450 gives -90. Zero is the
// exception: 0 and -0.0 give 0, not 360.
const OrientationCase orientationCases[] = {
    {0, 0}, {360, 0}, {90, 270}, {-90, 450}, {450, -90}, {0.25, 359.75}, {180, 180}, {-0.0, 0},
};

TEST(PinOrientation, EitherSideSetsTheOtherAndNothingIsNormalised) {
    for (const auto& c : orientationCases) {
        clsPin pin;
        pin.dblOCXOrientation(c.set);
        EXPECT_EQ(pin.dblOCXOrientation(), c.set);
        EXPECT_EQ(pin.dblNDFOrientation(), c.other) << "OCX " << c.set;
        // The pin still holds the values of the OCX half, so this also shows that the NDF setter
        // replaces both sides.
        pin.dblNDFOrientation(c.set);
        EXPECT_EQ(pin.dblNDFOrientation(), c.set);
        EXPECT_EQ(pin.dblOCXOrientation(), c.other) << "NDF " << c.set;
    }
}

TEST(PinOrientation, ValuesThatAreNotFiniteLeaveThePin) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double v : bad) {
        clsPin pin;
        // Gives both sides known values, 90 and 270, which the refused calls below must leave
        // alone.
        pin.dblOCXOrientation(90);
        compat::Error e = errorOf([&] { pin.dblOCXOrientation(v); });
        EXPECT_EQ(e.number, compat::err::Overflow);
        // rfind with start 0 can match only at the beginning, so a result of 0 means the text
        // starts with this prefix; what follows it is not checked.
        EXPECT_EQ(e.source.rfind("clsPin:Let:dblOCXOrientation ", 0), 0u);
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE103.  ", 0), 0u);
        e = errorOf([&] { pin.dblNDFOrientation(v); });
        EXPECT_EQ(e.source.rfind("clsPin:Let:dblNDFOrientation ", 0), 0u);
        EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE104.  ", 0), 0u);
        EXPECT_EQ(pin.dblOCXOrientation(), 90);
        EXPECT_EQ(pin.dblNDFOrientation(), 270);
    }
}

TEST(PinOrientation, ACopyOfNdf360GivesBoth0) {
    colPins pins;
    // NDF 360 puts OCX at 0. The copy reads 0 on both sides, so the 360 is not carried over,
    // whereas 450 and -90 map to each other and survive.
    addPin(pins, "1", 0)->dblNDFOrientation(360);
    addPin(pins, "2", 0)->dblNDFOrientation(-90);
    auto copy = pins.CopySelf();
    EXPECT_EQ(copy->Item("1")->dblOCXOrientation(), 0);
    EXPECT_EQ(copy->Item("1")->dblNDFOrientation(), 0);
    EXPECT_EQ(copy->Item("2")->dblOCXOrientation(), 450);
    EXPECT_EQ(copy->Item("2")->dblNDFOrientation(), -90);
}

TEST(SinglePinPitch, OverwritesEveryPinWhateverBlnSinglePinSays) {
    colPackages packages;
    auto p = packages.Add("R0603", 1, true, "Res", 0, 0, 0, "", "", 0, 0, "R0603");
    for (const char* n : {"1", "2", "3"}) addPin(*p->colPins(), n, 0.5);
    EXPECT_FALSE(p->blnSinglePin);
    p->dblSinglePinPitch(1.27);
    EXPECT_EQ(p->dblSinglePinPitch(), 1.27);
    for (const auto& pin : *p->colPins()) EXPECT_EQ(pin->dblPitch, 1.27);
}

TEST(SinglePinPitch, PackageCopyKeepsEachPinsPitch) {
    colPackages packages;
    auto p = packages.Add("QFP", 1, true, "Gullwing", 0, 0, 0, "", "", 0, 0, "QFP");
    // Set while the package has no pins yet, so the pins added below keep their own 0.5 and 0.65.
    // A copy that ran this setter after copying the pins would turn both into 2.5.
    p->dblSinglePinPitch(2.5);
    addPin(*p->colPins(), "1", 0.5);
    addPin(*p->colPins(), "2", 0.65);
    p->blnSinglePin = true;
    auto copy = packages.CopySelf()->Item("QFP");
    EXPECT_EQ(copy->dblSinglePinPitch(), 2.5);
    EXPECT_TRUE(copy->blnSinglePin);
    EXPECT_EQ(copy->colPins()->Item("1")->dblPitch, 0.5);
    EXPECT_EQ(copy->colPins()->Item("2")->dblPitch, 0.65);
}

TEST(SinglePinPitch, WithoutPinsStoresTheValueAndRaises91Tagged90) {
    // A package built directly, not by colPackages, has no pin collection to walk. The value is
    // stored before that failure, so 1.5 can still be read afterwards.
    clsPackage p;
    const compat::Error e = errorOf([&] { p.dblSinglePinPitch(1.5); });
    EXPECT_EQ(e.number, compat::err::ObjectNotSet);
    EXPECT_EQ(e.source.rfind("clsPackage:Let:dblSinglePinPitch ", 0), 0u);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE90.  ", 0), 0u);
    EXPECT_EQ(p.dblSinglePinPitch(), 1.5);
}

compat::LocaleSymbols commaSymbols() {
    compat::LocaleSymbols s = compat::LocaleSymbols::englishUS();
    s.decimal = ",";
    s.group = ".";
    return s;
}

struct AttributeCase {
    const char* stored;
    const char* underPoint;
    const char* underComma;
};

// Numeric text is read with a point whatever the locale and written back in its shortest form:
// "0603" loses its zero, "2.50" becomes "2,5" under a comma. "1.234,5" stays text even where the
// comma is the decimal symbol.
const AttributeCase attributeCases[] = {
    {"2.50", "2.5", "2,5"},   {"1e3", "1000", "1000"},       {"Tested", "Tested", "Tested"},
    {"", "", ""},             {"1.234,5", "1.234,5", "1.234,5"}, {"0603", "603", "603"},
    {"0.50", "0.5", "0,5"},
};

TEST(Attributes, ReaderGivesTheRegionalFormAndCopiesKeepTheStoredText) {
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma" : "point");
        compat::ScopedLocaleSymbols symbols(comma ? commaSymbols() : compat::LocaleSymbols::englishUS());
        colAttributes attributes;
        // The "K" prefix gives the empty value a key that is not empty.
        for (const auto& c : attributeCases) attributes.Add(std::string("K") + c.stored, c.stored, std::string("K") + c.stored);
        auto copy = attributes.CopySelf();
        for (const auto& c : attributeCases) {
            const std::string key = std::string("K") + c.stored;
            EXPECT_EQ(attributes.Item(key)->strValue(), comma ? c.underComma : c.underPoint) << c.stored;
            EXPECT_EQ(copy->Item(key)->strValueAsStored(), c.stored);
            EXPECT_EQ(copy->Item(key)->strValue(), comma ? c.underComma : c.underPoint) << c.stored;
        }
    }
}

TEST(Attributes, KeysIgnoreCase) {
    colAttributes attributes;
    attributes.Add("PINNR", "1", "PINNR");
    EXPECT_EQ(attributes.Item("pinnr")->strKeyword, "PINNR");
    const compat::Error e = errorOf([&] { attributes.Add("pinnr", "2", "pinnr"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE231.  ", 0), 0u);
    EXPECT_EQ(attributes.Count(), 1);
}

}  // namespace
