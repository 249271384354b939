#pragma once
// Timing a call beside its anchor, a plain loop doing the same work, in the
// same benchmark loop: the ratio of their times holds on a busy machine
// where the times alone do not. Benchmarks using Paired declare
// UseManualTime(), since the iteration time is the call's alone.

#include <benchmark/benchmark.h>

#include <chrono>

template <class TStep>
double SecondsOf(TStep Step) {
  auto start = std::chrono::steady_clock::now();
  Step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times Call and Anchor alternately, running Reset untimed after each call;
// counts the anchor's mean milliseconds as AnchorMsName and the ratio of
// their sums as RatioName.
template <class TCall, class TAnchor, class TReset>
void Paired(benchmark::State& State, const char* AnchorMsName, const char* RatioName, TCall Call, TAnchor Anchor,
            TReset Reset) {
  double calls = 0, anchors = 0;
  for (auto _ : State) {
    double call = SecondsOf(Call);
    Reset();
    anchors += SecondsOf(Anchor);
    calls += call;
    State.SetIterationTime(call);
  }
  State.counters[AnchorMsName] = 1000 * anchors / double(State.iterations());
  State.counters[RatioName] = calls / anchors;
}

template <class TCall, class TAnchor>
void Paired(benchmark::State& State, const char* AnchorMsName, const char* RatioName, TCall Call, TAnchor Anchor) {
  Paired(State, AnchorMsName, RatioName, Call, Anchor, [] {});
}
