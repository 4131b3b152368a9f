/*
 * Parses two line-based text files into plain structures. Both readers get their lines from
 * readLines, count and trim each one, and let the latest block header decide where the "@" lines
 * after it belong. They treat a bad line differently: readFamilyFile notes the first failure and
 * reads on, while readDefaultsFile stops there and returns what it has gathered.
 */
#include "app/mdlFamilyFiles.h"

#include <exception>
#include <filesystem>

#include "compat/Text.h"
#include "compat/TextFile.h"

namespace mdlFamilyFiles {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Runs of spaces and tabs count as one separator, so no field is ever empty, and a blank text
// gives no fields.
std::vector<std::string> splitBlanks(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && compat::upperCase(s.substr(0, prefix.size())) == compat::upperCase(prefix);
}

// The lines of the file, or an Open failure.
bool readLines(const std::string& path, std::vector<std::string>& lines, std::optional<ReadFailure>& failure) {
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) throw std::runtime_error("a folder");
        lines = compat::readTextLines(path);
        return true;
    } catch (const std::exception&) {
        failure = ReadFailure{ReadFailure::Kind::Open, path, 0};
        return false;
    }
}

// A slice number of an "@" line: a whole number from 1 to `count`.
bool sliceNumber(const std::string& field, size_t count, size_t& n) {
    // Nine characters keep the value at 999999999 or less, so the sum cannot overflow even 32
    // bits. "+3" and "003" both give 3, a lone "+" is refused, and n is left untouched on a
    // refusal.
    if (field.empty() || field.size() > 9) return false;
    size_t i = field[0] == '+' ? 1 : 0;
    if (i == field.size()) return false;
    size_t v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        v = v * 10 + static_cast<size_t>(field[i] - '0');
    }
    if (v < 1 || v > count) return false;
    n = v;
    return true;
}

}  // namespace

bool FamilyLine::offered() const { return compat::upperCase(flag) == "Y"; }

FamilyFile readFamilyFile(const std::string& path) {
    FamilyFile out;
    std::vector<std::string> lines;
    if (!readLines(path, lines, out.failure)) return out;
    const auto fail = [&](int32_t line) {
        if (!out.failure) out.failure = ReadFailure{ReadFailure::Kind::Parse, path, line};
    };
    FamilyLine* current = nullptr;
    for (const std::string& raw : lines) {
        ++out.lineCount;
        const std::string_view line = trimmed(raw);
        if (startsWithNoCase(line, ".FAMILY:")) {
            const std::vector<std::string> fields = splitBlanks(line);
            FamilyLine family;
            family.line = out.lineCount;
            // The keyword guarantees at least one field, so back() is valid. When the keyword
            // stands alone it becomes the flag itself, so the family is not offered and its "@"
            // lines are passed over.
            family.flag = fields.back();
            if (fields.size() >= 2) family.name = fields[1];
            else fail(out.lineCount);
            out.families.push_back(std::move(family));
            // Adding a family can move the vector's elements, so the pointer is taken anew after
            // each push.
            current = &out.families.back();
        } else if (!line.empty() && line.front() == '@') {
            if (!current) {
                fail(out.lineCount);
                continue;
            }
            if (!current->offered()) continue;
            const size_t blank = line.find_first_of(" \t");
            if (blank == std::string_view::npos) {
                fail(out.lineCount);
                continue;
            }
            // The "@" sits at position 0, so the name is one character shorter than the blank's
            // position: "@abc  12" has its blank at 4 and gives name "abc" and value "12".
            current->algorithms.push_back(FamilyAlgorithm{std::string(line.substr(1, blank - 1)),
                                                          std::string(trimmed(line.substr(blank))), out.lineCount});
        }
    }
    return out;
}

std::vector<std::string> splitDefaultsFields(std::string_view text) {
    std::string joined;
    // Blanks turn into commas first, and the loop below then cuts at each comma. "A, B C" becomes
    // "A,,B,C" and gives A, an empty field, B and C.
    for (const std::string& f : splitBlanks(text)) {
        if (!joined.empty()) joined += ',';
        joined += f;
    }
    std::vector<std::string> out;
    if (joined.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t comma = joined.find(',', start);
        out.push_back(joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

DefaultsFile readDefaultsFile(const std::string& path, const std::function<bool(const std::string&)>& offered) {
    DefaultsFile out;
    std::vector<std::string> lines;
    if (!readLines(path, lines, out.failure)) return out;
    // Marks a block whose family is not offered, so its "@" lines are skipped. It must differ from
    // the empty string, which means that no slice order has come yet.
    static const std::string kNoFamily = "no_family_currently_selected";
    std::string family;  // upper case; empty before the first slice order
    DefaultFamily* currentFamily = nullptr;
    DefaultSubtype* currentSubtype = nullptr;
    int32_t n = 0;
    const auto fail = [&] {
        out.failure = ReadFailure{ReadFailure::Kind::Parse, path, n};
        return out;
    };
    for (const std::string& raw : lines) {
        ++n;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        if (startsWithNoCase(line, ".SLICE_ORDER:")) {
            const std::vector<std::string> fields = splitDefaultsFields(line.substr(13));
            if (fields.empty()) return fail();
            const std::string familyKey = compat::upperCase(fields[0]);
            // Asked before the subtype is looked at, so an incomplete line of a family that is not
            // offered is no failure.
            if (!offered(familyKey)) {
                family = kNoFamily;
                currentFamily = nullptr;
                currentSubtype = nullptr;
                continue;
            }
            if (fields.size() < 2) return fail();
            DefaultSubtype subtype;
            subtype.key = compat::upperCase(fields[1]);
            for (size_t i = 2; i < fields.size(); ++i) {
                std::string field = fields[i];
                const std::string upper = compat::upperCase(field);
                const size_t close = field.find(')', 2);
                // A "(" with a ")" at the third character or later marks the pad slice, as do TOP
                // and TOP+0 without parentheses. With several marks the last one wins.
                const bool marks = (field.find('(') != std::string::npos && field.size() > 2 &&
                                    close != std::string::npos) ||
                                   upper == "TOP" || upper == "TOP+0";
                if (marks) {
                    std::erase(field, '(');
                    std::erase(field, ')');
                    // Slices start at field 2, so i - 1 is the 1-based slice: in "FAM,SUB,A,(B)"
                    // the field (B) has i = 3 and gives pad slice 2.
                    subtype.padSlice = static_cast<int16_t>(i - 1);
                }
                subtype.slices.push_back(DefaultSlice{std::move(field), {}});
            }
            DefaultFamily* target = nullptr;
            for (DefaultFamily& f : out.families)
                if (f.key == familyKey) target = &f;
            if (!target) {
                out.families.push_back(DefaultFamily{familyKey, {}});
                target = &out.families.back();
            }
            // A repeated slice order replaces the earlier one of that subtype, along with the
            // algorithms gathered for it.
            std::erase_if(target->subtypes, [&](const DefaultSubtype& s) { return s.key == subtype.key; });
            target->subtypes.push_back(std::move(subtype));
            family = familyKey;
            // Both pointers are taken after the last push. The two vectors change only in this
            // block, so the pointers hold until the next slice order.
            currentFamily = target;
            currentSubtype = &target->subtypes.back();
            continue;
        }
        if (line.front() != '@' || family == kNoFamily) continue;
        if (!startsWithNoCase(line.substr(1), family)) continue;
        // Before any slice order the family is empty and every "@" line passes the prefix test, so
        // such a line ends here as a failure.
        if (!currentFamily || !currentSubtype) return fail();
        // Subtype, token and slice numbers follow the family name. Under family AB and subtype S,
        // "@AB S x_Foo 1 3" adds Foo to slices 1 and 3.
        const std::vector<std::string> fields = splitDefaultsFields(line.substr(1 + family.size()));
        if (fields.empty()) return fail();
        // Lines for a subtype other than the latest slice order's are skipped before their
        // remaining fields are checked.
        if (compat::upperCase(fields[0]) != currentSubtype->key) continue;
        if (fields.size() < 2) return fail();
        const size_t underscore = fields[1].find('_');
        if (underscore == std::string::npos) return fail();
        const std::string name = fields[1].substr(underscore + 1);
        const std::string key = compat::upperCase(name);
        for (size_t i = 2; i < fields.size(); ++i) {
            size_t slice = 0;
            // A bad number ends the reading, but slices named earlier on the same line keep the
            // algorithm just added.
            if (!sliceNumber(fields[i], currentSubtype->slices.size(), slice)) return fail();
            std::vector<std::string>& algorithms = currentSubtype->slices[slice - 1].algorithms;
            bool present = false;
            // Names are compared without regard to case, and the first spelling is the one kept.
            for (const std::string& a : algorithms) present = present || compat::upperCase(a) == key;
            if (!present) algorithms.push_back(name);
        }
    }
    return out;
}

}  // namespace mdlFamilyFiles
