// The symbol picker filters its whole catalogue again on every keystroke in
// its search field. Aim: under 5 ms per keystroke on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "inspector/SymbolPickerCatalog.h"

namespace {

using pictova::SymbolPickerCatalog;

// Typing "arrow circle fill" one key at a time: every prefix is one search.
void BM_SymbolSearchPerKeystroke(benchmark::State& state) {
  const SymbolPickerCatalog& catalog = SymbolPickerCatalog::shared();
  const std::string typed = "arrow circle fill";
  std::size_t matches = 0;
  for (auto _ : state) {
    for (std::size_t length = 1; length <= typed.size(); ++length)
      matches += catalog.filtered(typed.substr(0, length)).size();
    benchmark::DoNotOptimize(matches);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations() * typed.size()));
  state.counters["names"] = double(catalog.names().size());
  state.counters["per_keystroke"] =
      benchmark::Counter(double(typed.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_SymbolSearchPerKeystroke)->Unit(benchmark::kMillisecond);

// The cleared field: the whole catalogue comes back.
void BM_SymbolSearchEmptyQuery(benchmark::State& state) {
  const SymbolPickerCatalog& catalog = SymbolPickerCatalog::shared();
  for (auto _ : state) benchmark::DoNotOptimize(catalog.filtered(""));
}
BENCHMARK(BM_SymbolSearchEmptyQuery)->Unit(benchmark::kMillisecond);

}  // namespace
