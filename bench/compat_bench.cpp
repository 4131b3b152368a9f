// Keyed collection against a plain upper-cased hash index beside a vector.
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "compat/KeyedCollection.h"

namespace {

std::vector<std::string> pinNames(size_t n) {
    std::vector<std::string> v;
    v.reserve(n);
    for (size_t i = 0; i < n; ++i) v.push_back("U" + std::to_string(i % 977) + "-pin" + std::to_string(i));
    return v;
}

std::string lowerAscii(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

void BM_KeyedCollectionAddLookup(benchmark::State& state) {
    const auto names = pinNames(100000);
    std::vector<std::string> queries;
    for (auto& n : names) queries.push_back(lowerAscii(n));
    for (auto _ : state) {
        compat::KeyedCollection<int> c;
        for (size_t i = 0; i < names.size(); ++i) c.Add(static_cast<int>(i), names[i]);
        long sum = 0;
        for (auto& q : queries) sum += c.Item(q);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_KeyedCollectionAddLookup)->Unit(benchmark::kMillisecond);

void BM_BaselineUnorderedMap(benchmark::State& state) {
    const auto names = pinNames(100000);
    std::vector<std::string> queries;
    for (auto& n : names) queries.push_back(lowerAscii(n));
    for (auto _ : state) {
        std::vector<int> values;
        std::unordered_map<std::string, size_t> index;
        for (size_t i = 0; i < names.size(); ++i) {
            index.emplace(compat::upperCase(names[i]), values.size());
            values.push_back(static_cast<int>(i));
        }
        long sum = 0;
        for (auto& q : queries) sum += values[index.find(compat::upperCase(q))->second];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_BaselineUnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace
