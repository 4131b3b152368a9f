#pragma once
// Sorts a list of texts in place in natural order (clsAlphaNumericComparator)
// by a top-down merge sort. Equal elements are taken from the right run first,
// so elements that compare equal (a1 and A1, R7 and R07) end up in the reverse
// of their order in the list; callers' list orders rely on it.

#include <cstddef>
#include <string>
#include <vector>

class clsAlphaNumericSortEngine {
public:
    void sort(std::vector<std::string>& list);

private:
    // The runs hold positions into the upper-cased keys; the list is put in
    // their order at the end.
    struct Run {
        const std::vector<std::string>& keys;
        std::vector<size_t>& list;
        std::vector<size_t>& work;
    };

    void mergeSort(Run& run, size_t low, size_t high);
    // Joins the sorted runs left..middle-1 and middle..right.
    void merge(Run& run, size_t left, size_t middle, size_t right);
};
