// How long the triple window's grid takes to show a result of millions of rows and to jump
// to its end: the rows are handed over without copying and only the rows on screen get text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <vector>

#include "ui/Unit7.h"
#include "ui/triplemodel.h"

namespace {

std::vector<tessora::Triple> MakeRows(std::int64_t n) {
  std::vector<tessora::Triple> rows(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::uint32_t>(i + 1);
    rows[static_cast<std::size_t>(i)] = {3 * k, 4 * k, 5 * k};
  }
  return rows;
}

// A grid as the window builds it, on screen.
struct Grid {
  tessora::ui::TripleGrid view;
  tessora::ui::TripleTableModel model;
  Grid() {
    view.setModel(&model);
    view.resize(398, 257);
    view.show();
    QApplication::processEvents();
  }
};

// Hand a finished result to the grid and paint the first screen.
void BM_ShowResult(benchmark::State& state) {
  Grid grid;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<tessora::Triple> rows = MakeRows(state.range(0));
    state.ResumeTiming();
    grid.model.SetRows(std::move(rows));
    grid.view.viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShowResult)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Arg(20'000'000)
    ->Unit(benchmark::kMillisecond);

// Ctrl+End then Ctrl+Home over the whole result, painting after each jump.
void BM_JumpEnds(benchmark::State& state) {
  Grid grid;
  grid.model.SetRows(MakeRows(state.range(0)));
  grid.view.setCurrentIndex(grid.model.index(0, 1));
  for (auto _ : state) {
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
      QApplication::sendEvent(&grid.view, &press);
      grid.view.viewport()->repaint();
    }
  }
}
BENCHMARK(BM_JumpEnds)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Arg(10'000'000)
    ->Arg(20'000'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
