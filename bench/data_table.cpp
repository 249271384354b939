// Opening and scanning a 100,000-record node table, 1,000 single-record
// changes (each durable on return) in a table of that size, and posting
// 1,000 records with a 10 KB memo each (written to the blob file). The
// median, 99th percentile and slowest post are printed beside their anchor
// from the same run: one write of the bytes the change added to the table's
// log, plus fdatasync, in the same folder. No post waits for a checkpoint,
// which the program takes when it is idle (as Open does here once).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/data/field.h"
#include "platform/data/paradox_file.h"
#include "platform/data/table.h"
#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int NodeCount = 100000;

class NodeTable : public benchmark::Fixture {
public:
  // A fresh folder holding ZENDRIK.DB with NodeCount records.
  void SetUp(const benchmark::State&) override {
    Folder = std::make_unique<TTempFolder>();
    WriteNodeTable(Folder->File("ZENDRIK.DB"), NodeCount, [](int Id, TNodeRecord& Record) {
      Record.Set("PARENT", Id / 4);
      Record.Set("NAME", "Node " + std::to_string(Id));
      int value = 50;
      for (const char* name : {"WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"}) {
        Record.Set(name, value);
        value += 10;
      }
    });
  }
  void TearDown(const benchmark::State&) override { Folder.reset(); }

  void Open(TTable& table) {
    table.SetDatabaseName(Folder->Path() + "/");
    table.SetTableName("ZENDRIK.DB");
    table.Open();
    table.FlushBuffers();
  }

  std::unique_ptr<TTempFolder> Folder;
};

BENCHMARK_F(NodeTable, OpenAndScan)(benchmark::State& state) {
  for (auto _ : state) {
    TTable table(nullptr);
    Open(table);
    TField* id = table.FieldByName("ID");
    TField* name = table.FieldByName("NAME");
    int64_t sum = 0;
    for (table.First(); !table.Eof(); table.Next()) sum += id->AsInteger() + int64_t(name->AsString().size());
    benchmark::DoNotOptimize(sum);
  }
}

double MedianMicroseconds(std::vector<double>& times) {
  std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// Times each post and then its anchor, so that both meet the same disk
// load; the posts' median, 99th percentile and slowest, the anchors' median
// and the ratios are the benchmark's counters.
template <class F>
void MeasurePosts(benchmark::State& state, const std::string& folder, const std::string& logPath, F post) {
  using Clock = std::chrono::steady_clock;
  auto microseconds = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
  auto logSize = [&] {
    std::error_code none;
    uint64_t size = std::filesystem::file_size(logPath, none);
    return none ? 0 : size;
  };
  int anchor = open((folder + "/anchor").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  uint64_t anchorEnd = 0;
  std::vector<double> posts, anchors;
  for (auto _ : state) {
    uint64_t before = logSize();
    auto start = Clock::now();
    post();
    posts.push_back(microseconds(Clock::now() - start));
    uint64_t after = logSize();
    // A checkpoint empties the log; the anchor file follows it.
    if (after < before) anchorEnd = 0;
    std::string bytes(after - (after < before ? 0 : before), 'x');
    start = Clock::now();
    benchmark::DoNotOptimize(pwrite(anchor, bytes.data(), bytes.size(), off_t(anchorEnd)));
    fdatasync(anchor);
    anchors.push_back(microseconds(Clock::now() - start));
    anchorEnd += bytes.size();
  }
  close(anchor);
  double postMedian = MedianMicroseconds(posts), anchorMedian = MedianMicroseconds(anchors);
  std::sort(posts.begin(), posts.end());
  std::sort(anchors.begin(), anchors.end());
  double p99 = posts[posts.size() * 99 / 100], slowest = posts.back();
  state.counters["post_median_us"] = postMedian;
  state.counters["post_p99_us"] = p99;
  state.counters["post_slowest_us"] = slowest;
  state.counters["anchor_median_us"] = anchorMedian;
  // The disk's own stalls: a slowest post near the slowest anchor is the
  // disk's, not the table's.
  state.counters["anchor_p99_us"] = anchors[anchors.size() * 99 / 100];
  state.counters["anchor_slowest_us"] = anchors.back();
  state.counters["post_per_anchor"] = postMedian / anchorMedian;
  state.counters["slowest_per_anchor"] = slowest / anchorMedian;
  // At or under 1, the slowest post waited no longer than the disk's own
  // slowest write and flush.
  state.counters["slowest_per_slowest_anchor"] = slowest / anchors.back();
}

constexpr int Posts = 1000;

BENCHMARK_DEFINE_F(NodeTable, AppendOne)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  MeasurePosts(state, Folder->Path(), table.TablePath() + "-log", [&] {
    table.Append();
    table.FieldByName("NAME")->SetAsString("New Item");
    table.Post();
  });
}
BENCHMARK_REGISTER_F(NodeTable, AppendOne)->Iterations(Posts);

BENCHMARK_DEFINE_F(NodeTable, EditOne)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  table.SetRecNo(NodeCount / 2);
  int width = 0;
  MeasurePosts(state, Folder->Path(), table.TablePath() + "-log", [&] {
    table.Edit();
    table.FieldByName("WIDTH")->SetAsInteger(++width);
    table.Post();
  });
}
BENCHMARK_REGISTER_F(NodeTable, EditOne)->Iterations(Posts);

BENCHMARK_DEFINE_F(NodeTable, DeleteOne)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  table.SetRecNo(NodeCount / 2);
  MeasurePosts(state, Folder->Path(), table.TablePath() + "-log", [&] { table.Delete(); });
}
BENCHMARK_REGISTER_F(NodeTable, DeleteOne)->Iterations(Posts);

// Each post appends a record to an empty node table with a memo column, its
// memo too long for the record.
void AppendWithLongMemo(benchmark::State& state) {
  TTempFolder folder;
  TParadoxColumns columns = NodeColumns();
  columns.push_back({"NOTE", TParadoxType::MemoBlob, 20});
  LayOutColumns(columns);
  TParadoxFile::Create(folder.File("NOTES.DB"), columns, {}, 0);
  TTable table(nullptr);
  table.SetDatabaseName(folder.Path());
  table.SetTableName("NOTES.DB");
  table.Open();
  table.FlushBuffers();
  const std::string memo(10 * 1024, 'm');
  MeasurePosts(state, folder.Path(), table.TablePath() + "-log", [&] {
    table.Append();
    table.FieldByName("NAME")->SetAsString("New Item");
    table.FieldByName("NOTE")->SetAsString(memo);
    table.Post();
  });
}
BENCHMARK(AppendWithLongMemo)->Iterations(1000);

}  // namespace
