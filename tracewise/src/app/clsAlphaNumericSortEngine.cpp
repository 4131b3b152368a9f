/*
 * Sorts positions instead of texts: the upper-cased keys stay where they are while mergeSort and
 * merge reorder a list of indexes into them. Only at the end does sort move the texts into the
 * order found. All levels of the recursion share the one work buffer in Run.
 */
#include "app/clsAlphaNumericSortEngine.h"

#include <numeric>
#include <utility>

#include "app/clsAlphaNumericComparator.h"
#include "compat/Error.h"
#include "compat/Text.h"

void clsAlphaNumericSortEngine::sort(std::vector<std::string>& list) {
    compat::trap("clsAlphaNumericSortEngine:sort ", 7, [&] {
        // Also keeps list.size() - 1 below from wrapping around on an empty list.
        if (list.size() < 2) return;
        std::vector<std::string> keys;
        keys.reserve(list.size());
        for (const std::string& s : list) keys.push_back(compat::upperCase(s));

        std::vector<size_t> order(list.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::vector<size_t> work(list.size());
        Run run{keys, order, work};
        mergeSort(run, 0, list.size() - 1);

        std::vector<std::string> sorted;
        sorted.reserve(list.size());
        // order holds each index exactly once, so no text is moved from twice.
        for (size_t index : order) sorted.push_back(std::move(list[index]));
        list = std::move(sorted);
    });
}

void clsAlphaNumericSortEngine::mergeSort(Run& run, size_t low, size_t high) {
    compat::trap("clsAlphaNumericSortEngine:mergeSort ", 8, [&] {
        if (low >= high) return;
        const size_t middle = low + (high - low) / 2;
        mergeSort(run, low, middle);
        mergeSort(run, middle + 1, high);
        merge(run, low, middle + 1, high);
    });
}

void clsAlphaNumericSortEngine::merge(Run& run, size_t left, size_t middle, size_t right) {
    compat::trap("clsAlphaNumericSortEngine:merge ", 9, [&] {
        std::vector<size_t>& list = run.list;
        std::vector<size_t>& work = run.work;
        const size_t leftEnd = middle - 1;
        size_t position = left;
        const size_t count = right - left + 1;

        while (left <= leftEnd && middle <= right) {
            // Only a strict -1 takes from the left run. With R7 before R07 the comparison gives 0
            // and R07 is taken first; accepting 0 here as well would keep their order and change
            // the results.
            if (clsAlphaNumericComparator::compareUpperCased(run.keys[list[left]], run.keys[list[middle]]) == -1) {
                work[position] = list[left++];
            } else {
                work[position] = list[middle++];
            }
            ++position;
        }
        while (left <= leftEnd) work[position++] = list[left++];
        while (middle <= right) work[position++] = list[middle++];

        // left has moved on by now, so the copy counts down from right, which stays fixed, over
        // the count taken at the start.
        for (size_t k = 0; k < count; ++k) list[right - k] = work[right - k];
    });
}
