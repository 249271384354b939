#pragma once
// A benchmark's step timed beside its anchor, a plain piece of work timed in
// the same loop: on a busy machine both slow down together, so their ratio
// holds where the times alone do not.

#include <benchmark/benchmark.h>

#include <chrono>

// How long one run of Step takes, in seconds.
template <class TStep>
double SecondsOf(TStep&& Step) {
  auto start = std::chrono::steady_clock::now();
  Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times Call and Anchor alternately, Call's time being the iteration's; the
// anchor's mean time is the counter AnchorMs, the ratio of their sums the
// counter RatioName.
template <class TCall, class TAnchor>
void Paired(benchmark::State& State, const char* AnchorMs, const char* RatioName, TCall&& Call, TAnchor&& Anchor) {
  double calls = 0, anchors = 0;
  for (auto _ : State) {
    double call = SecondsOf(Call);
    anchors += SecondsOf(Anchor);
    calls += call;
    State.SetIterationTime(call);
  }
  State.counters[AnchorMs] = 1000 * anchors / double(State.iterations());
  State.counters[RatioName] = calls / anchors;
}
