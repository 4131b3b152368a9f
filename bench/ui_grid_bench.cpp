// The grid of the assignment steps at full size: 100,000 rows by 10 columns
// filled row by row from code, sorted on one column, and 10,000 colour changes
// of single cells (each O(1)).
#include <benchmark/benchmark.h>

#include <string>

#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/Layout.h"

namespace {

// Fills a grid inside a small form with tab-separated rows and times the fill, a sort and cell
// colouring. fill is the timed work of the first benchmark and the untimed preparation of the
// other two.
constexpr int Rows = 100000;
constexpr int Cols = 10;

class BenchForm : public ui::Form {
public:
    ui::Grid fgRefDes{*this, "fgRefDes"};
    BenchForm() : Form("frmBench") { arrange({}, ui::layout::item(fgRefDes)); }
};

void fill(ui::Grid& g) {
    g.setCols(Cols);
    g.clearData();
    // Off while the rows are added one by one and on again at the end, so the fill does not pay
    // for a redraw per row.
    g.setRedraw(false);
    std::string row;
    for (int r = 0; r < Rows; ++r) {
        // 7919 shares no factor with 100,000, so each key from R0 to R99999 occurs once, in
        // scrambled order: R0, R7919, R15838.
        row.assign(1, 'R').append(std::to_string((r * 7919) % Rows));
        for (int c = 1; c < Cols; ++c) row.append(1, '\t').append(std::to_string((r * 31 + c * 17) % 1000));
        g.addItem(row);
    }
    g.setRedraw(true);
}

void BM_FillRowByRow(benchmark::State& state) {
    for (auto _ : state) {
        BenchForm f;
        fill(f.fgRefDes);
        benchmark::DoNotOptimize(f.fgRefDes.rows());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_FillRowByRow)->Unit(benchmark::kMillisecond);

void BM_SortOneColumn(benchmark::State& state) {
    BenchForm f;
    fill(f.fgRefDes);
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed sort the other way, so that the timed one does not start from its own result.
        f.fgRefDes.sort(ui::SortOrder::StringDescending, -1, -1, {0});
        state.ResumeTiming();
        f.fgRefDes.sort(ui::SortOrder::GenericAscending, -1, -1, {0});
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_SortOneColumn)->Unit(benchmark::kMillisecond);

void BM_ColourChanges(benchmark::State& state) {
    BenchForm f;
    fill(f.fgRefDes);
    ui::Grid& g = f.fgRefDes;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Row 0 is never touched: i = 0 gives row 1 and i = 9999 gives row 69,994.
            int r = 1 + (i * 7) % Rows;
            g.setCellBackColor(r, i % Cols, (i & 1) ? ui::colours::Red : ui::colours::WindowBackground);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ColourChanges)->Unit(benchmark::kMillisecond);

}  // namespace
