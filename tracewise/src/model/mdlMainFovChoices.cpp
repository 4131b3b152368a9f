/*
 * Works out which field-of-view sizes a machine offers, in two forms: a collection of numbers for
 * getFovCollection and getNextFov, and a delimited text for getFovChoiceList. The collection
 * depends on the series and model passed in, while the choice list reads both from the open
 * project and adds the rule set's extra sizes. The standard sizes are written out separately for
 * the two forms, so a change to one does not reach the other.
 */
#include "model/mdlMainFovChoices.h"

#include "app/FileUtilk7r.h"
#include "app/mdlMainSort.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsProject.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"

namespace mdlMain {
namespace {

bool addsFov850(std::string_view series) { return series == "Fell" || series == "Crag" || series == "CragW"; }

// Empty parts are kept, so "650||800" gives three parts and an empty text gives one empty part.
// The result therefore has at least one entry, which getFovChoiceList needs for front() and
// back().
std::vector<std::string> splitText(const std::string& text, std::string_view delimiter) {
    std::vector<std::string> parts;
    // An empty delimiter would match at start without moving it on, and the loop below would not
    // end.
    if (delimiter.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + delimiter.size();
    }
}

std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// An empty list becomes the trimmed item, any other gains the delimiter and the trimmed item.
void appendDelimited(std::string& list, std::string_view item, std::string_view delimiter) {
    if (list.empty()) {
        list = trimmed(item);
        return;
    }
    list = trimmed(list);
    list.append(delimiter).append(trimmed(item));
}

// Both limits are inclusive, and text that is no regional number counts as outside.
bool sizeWithin(const std::string& size, double low, double high) {
    double v = 0;
    return compat::tryParseRegionalNumber(size, v) && v >= low && v <= high;
}

}  // namespace

std::shared_ptr<compat::Collection> getFovCollection(std::string_view series, std::string_view model) {
    std::shared_ptr<compat::Collection> sizes;
    FileUtilk7r::reportStep("Error in mdlMain.getFovCollection", [&] {
        // Filled apart from sizes and handed over last, so a series rejected after the model's
        // sizes were added still leaves the result null.
        auto c = std::make_shared<compat::Collection>();
        if (model == "M810") {
            for (int16_t s : {650, 800}) c->Add(compat::Variant(s));
        } else if (model == "M830" || model == "M840") {
            for (int16_t s : {200, 260, 320, 400, 650, 800}) c->Add(compat::Variant(s));
        } else {
            throw compat::Error(compat::err::InvalidArgument, "mdlMain:getFovCollection",
                                "The machine model \"" + std::string(model) + "\" has no field-of-view sizes.");
        }
        if (addsFov850(series))
            c->Add(compat::Variant(int16_t{850}));
        else if (series != "Tarn" && series != "TarnL")
            throw compat::Error(compat::err::InvalidArgument, "mdlMain:getFovCollection",
                                "The machine series \"" + std::string(series) + "\" has no field-of-view sizes.");
        sizes = std::move(c);
    });
    return sizes;
}

int32_t getNextFov(const std::shared_ptr<compat::Collection>& sizes, int32_t fov) {
    int32_t next = 0;
    FileUtilk7r::reportStep("Error in mdlMain.getNextFov", [&] {
        int32_t last = 0;
        for (const auto& size : mdlModel::objectRef(sizes, "FOV sizes")) {
            // Remembering the size before the test makes the last one the fallback: from 200, 260,
            // 320 a fov of 260 gives 320, and 900 also gives 320.
            last = size.toLong();
            if (size.toDouble() > fov) break;
        }
        next = last;
    });
    return next;
}

std::string getFovChoiceList(std::vector<std::string>& choices, std::string& text, std::string_view delimiter) {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    const auto ruleSet = mdlModel::objectRef(project.colFOVRules(), "colFOVRules").Item(1).toDictionary();
    std::string list;
    if (ruleSet && ruleSet->Exists(kNewFov)) {
        const std::string extra = ruleSet->Item(kNewFov).toString();
        // "|" whatever the delimiter: the one caller passes "|".
        if (!trimmed(extra).empty()) list = extra + "|";
    }
    const bool m810 = project.strModel == "M810";
    std::vector<std::string> standard = m810 ? std::vector<std::string>{"650", "800"}
                                             : std::vector<std::string>{"200", "260", "320", "400", "650", "800"};
    if (addsFov850(project.strMachineSeries)) standard.emplace_back("850");
    for (size_t i = 0; i < standard.size(); ++i) {
        if (i > 0) list.append(delimiter);
        list.append(standard[i]);
    }
    const double low = m810 ? 600 : 200;
    const double high = 1000;

    std::vector<std::string> sorted = splitText(list, delimiter);
    mdlMain::sortNatural(sorted);
    std::string choiceText;
    // The list is sorted, so for numbers checking the two ends is enough; 1e300 leaves the other
    // side open. For M810 with an extra 500 the front fails the limit of 600, and the filter below
    // drops 500 but keeps 650 and 800.
    if (sizeWithin(sorted.front(), low, 1e300) && sizeWithin(sorted.back(), -1e300, high)) {
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0) choiceText.append(delimiter);
            choiceText.append(sorted[i]);
        }
    } else {
        for (const std::string& size : sorted)
            if (sizeWithin(size, low, high)) appendDelimited(choiceText, size, delimiter);
    }
    choices = splitText(choiceText, delimiter);
    text = choiceText;
    return choiceText;
}

}  // namespace mdlMain
