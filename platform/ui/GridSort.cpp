// Grid: sorting rows (stable, whole rows move) and finding a row.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>

#include "compat/DateTime.h"
#include "compat/Text.h"
#include "ui/Errors.h"
#include "ui/Grid.h"
#include "ui/TextOrder.h"

namespace ui {

namespace {

// The result is a view into the caller's text and lives no longer than that text; a text of blanks
// alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool parseNumber(std::string_view s, double& v) {
    s = trimmed(s);
    if (s.empty()) return false;
    // from_chars takes a minus sign but no plus sign.
    if (s.front() == '+') s.remove_prefix(1);
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12 kg" and "1,000" are no numbers. v may then already hold
    // the part that was read, 12 or 1, so it counts only when the result is true.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Dates of a Date column: the user's regional date and time (what the lists
// show), else as the program writes them, "M/D/YYYY[ h:mm[:ss][ AM|PM]]" or
// "YYYY-MM-DD[ hh:mm[:ss]]"; the value is the date serial.
bool parseDate(std::string_view s, double& v) {
    // sscanf needs a terminated string, which a view does not promise.
    std::string t(trimmed(s));
    compat::DateTime regional;
    // The regional reading wins; the fixed forms below are tried only for a text it does not
    // accept.
    if (compat::tryParseRegionalDateTime(t, regional) && regional.valid()) {
        v = regional.serial();
        return true;
    }
    int a = 0, b = 0, c = 0, h = 0, mi = 0, se = 0;
    char ampm[3] = {0, 0, 0};
    int y, m, d;
    int n = std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d", &a, &b, &c, &h, &mi, &se);
    // "2024-03-05" fills three fields as year, month and day. "3/5/2024" stops at the first slash
    // with one field and goes on to the other branch.
    if (n >= 3 && t.find('-') != std::string::npos) {
        y = a; m = b; d = c;
    } else {
        h = mi = se = 0;
        n = std::sscanf(t.c_str(), "%d/%d/%d %d:%d:%d %2s", &a, &b, &c, &h, &mi, &se, ampm);
        if (n < 3) {
            n = std::sscanf(t.c_str(), "%d/%d/%d %d:%d %2s", &a, &b, &c, &h, &mi, ampm);
            if (n < 3) return false;
            se = 0;
        }
        m = a; d = b; y = c;
        // To the 24-hour clock: 1:30:00 PM becomes hour 13, 12:30:00 PM stays 12 and 12:30:00 AM
        // becomes 0.
        if ((ampm[0] == 'P' || ampm[0] == 'p') && h < 12) h += 12;
        if ((ampm[0] == 'A' || ampm[0] == 'a') && h == 12) h = 0;
    }
    const compat::DateTime written{y, m, d, h, mi, se};
    // sscanf takes whatever integers it finds, so the ranges are checked only here.
    if (!written.valid()) return false;
    v = written.serial();
    return true;
}

// One sort key of one cell: numbers before dates before texts in the generic orders.
struct Key {
    // Compared before the value, so num is never weighed against text; for a date, num holds the
    // serial.
    int kind = 2;  // 0 number, 1 date, 2 text
    double num = 0;
    std::string text;
};

bool descending(SortOrder o) {
    return o == SortOrder::GenericDescending || o == SortOrder::StringDescending ||
           o == SortOrder::NumericDescending;
}

}  // namespace

// r1 and r2 are inclusive; a negative one means the first data row or the last row. Without key
// columns all columns count, from left to right.
void Grid::sort(SortOrder order, int r1, int r2, std::vector<int> keyCols) {
    use();
    if (order == SortOrder::None) return;
    int n = static_cast<int>(s_.rows.size());
    if (r1 < 0) r1 = s_.fixedRows;
    if (r2 < 0) r2 = n - 1;
    // Ahead of checkRow(), so an empty grid or an empty range is no error and does nothing.
    if (r1 >= n || r2 < r1) return;
    checkRow(r1);
    checkRow(r2);
    if (keyCols.empty()) {
        keyCols.resize(s_.columns.size());
        std::iota(keyCols.begin(), keyCols.end(), 0);
    }
    for (int c : keyCols) checkCol(c);
    int count = r2 - r1 + 1;
    std::size_t nk = keyCols.size();
    // Each cell is parsed once here instead of at each comparison. The keys lie row by row: with
    // two key columns, key 1 of the fourth row is keys[3 * 2 + 1].
    std::vector<Key> keys(static_cast<std::size_t>(count) * nk);
    for (int i = 0; i < count; ++i) {
        for (std::size_t k = 0; k < nk; ++k) {
            int c = keyCols[k];
            const std::string& t = s_.rows[r1 + i].cells[c].text;
            Key& key = keys[static_cast<std::size_t>(i) * nk + k];
            switch (order) {
                case SortOrder::NumericAscending:
                case SortOrder::NumericDescending:
                    key.kind = 0;
                    // The reset is needed because a failed parse may leave a partial value in num.
                    // Texts that are no numbers thus sort as 0.
                    if (!parseNumber(t, key.num)) key.num = 0;
                    break;
                case SortOrder::StringAscending:
                case SortOrder::StringDescending:
                    key.text = caselessKey(t);
                    break;
                default:
                    if (parseNumber(t, key.num))
                        key.kind = 0;
                    else if (s_.columns[c].type == ColType::Date && parseDate(t, key.num))
                        key.kind = 1;
                    else
                        key.text = caselessKey(t);
                    break;
            }
        }
    }
    auto compare = [&](int a, int b) {
        for (std::size_t k = 0; k < nk; ++k) {
            const Key& x = keys[static_cast<std::size_t>(a) * nk + k];
            const Key& y = keys[static_cast<std::size_t>(b) * nk + k];
            if (x.kind != y.kind) return x.kind < y.kind ? -1 : 1;
            if (x.kind == 2) {
                int cmp = x.text.compare(y.text);
                if (cmp != 0) return cmp < 0 ? -1 : 1;
            } else if (x.num != y.num) {
                return x.num < y.num ? -1 : 1;
            }
        }
        return 0;
    };
    std::vector<int> perm(count);
    std::iota(perm.begin(), perm.end(), 0);
    bool desc = descending(order);
    // Descending turns the comparison round, not the finished list, so rows with equal keys keep
    // their order in both directions.
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        int cmp = compare(a, b);
        return desc ? cmp > 0 : cmp < 0;
    });
    // Must come before the first row moves, while row numbers still mean the old rows.
    notify(ChangeKind::LayoutAboutToChange);
    std::vector<Row> moved;
    moved.reserve(count);
    // perm[i] is the old place of the row that ends at i: "b", "c", "a" sorted ascending gives 2,
    // 0, 1. The detour through moved keeps a row from being overwritten before it is read.
    for (int i = 0; i < count; ++i) moved.push_back(std::move(s_.rows[r1 + perm[i]]));
    for (int i = 0; i < count; ++i) s_.rows[r1 + i] = std::move(moved[i]);
    // The selected flags travel with their rows, so the numbers of the selected rows may have
    // changed.
    ++s_.flagsVersion;
    // The editor remembers a row number, which may now belong to another row; its text is dropped
    // without ValidateEdit.
    if (ed_.open) closeEditorSilently();
    notify(ChangeKind::LayoutChanged);
}

// Searches from startRow down without wrapping, fixed and hidden rows included, and gives -1 if
// nothing matches. Without fullMatch the start of the cell is enough: "Ber" finds "Berlin", and an
// empty text matches the first row tried.
int Grid::findRow(std::string_view text, int startRow, int col, bool caseSensitive, bool fullMatch) const {
    use();
    checkCol(col);
    int n = static_cast<int>(s_.rows.size());
    if (startRow < 0) startRow = 0;
    std::string wanted = caseSensitive ? std::string(text) : compat::upperCase(text);
    for (int r = startRow; r < n; ++r) {
        const std::string& t = s_.rows[r].cells[col].text;
        std::string have = caseSensitive ? t : compat::upperCase(t);
        if (fullMatch ? have == wanted : have.compare(0, wanted.size(), wanted) == 0) return r;
    }
    return -1;
}

bool Grid::userSort() const { use(); return s_.userSort; }
void Grid::setUserSort(bool on) { use(); s_.userSort = on; }
AutoSearch Grid::autoSearch() const { use(); return s_.autoSearch; }
void Grid::setAutoSearch(AutoSearch mode) { use(); s_.autoSearch = mode; }
// In seconds; typeAhead() starts a new search text after a longer pause.
double Grid::autoSearchDelay() const { use(); return s_.autoSearchDelay; }
void Grid::setAutoSearchDelay(double seconds) { use(); s_.autoSearchDelay = seconds; }

}  // namespace ui
