// The first blob value written after a table opens, and the idle checkpoint
// with the value written after it, beside a blob file of 1 MB and of 64 MB:
// neither reads or hashes the whole blob file, so their cost follows the
// value and the blocks it touches, not the file. Each includes one fdatasync
// of the log; the checkpoint adds those of the files. The open table holds
// no copy of the blob file either.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/object.h"
#include "platform/data/field.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"
#include "platform/data/table.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string Memo(10 * 1024, 'm');

class BlobFile : public benchmark::Fixture {
public:
  // A two-record table whose second record's picture makes its blob file
  // state.range(0) MB; the posts change the first record's note.
  void SetUp(const benchmark::State& state) override {
    Folder = std::make_unique<TTempFolder>();
    TParadoxColumns columns = {{"ID", TParadoxType::Long, 4}, {"NOTE", TParadoxType::MemoBlob, 20},
                               {"PIC", TParadoxType::Graphic, 15}};
    LayOutColumns(columns);
    TParadoxFile::Create(Folder->File("B.DB"), columns, {std::string(39, '\0'), std::string(39, '\0')}, 0);
    TTable table(nullptr);
    Open(table);
    table.Last();
    table.Edit();
    table.FieldByName("PIC")->SetAsString(std::string(size_t(state.range(0)) << 20, 'p'));
    table.Post();
  }
  void TearDown(const benchmark::State&) override { Folder.reset(); }

  void Open(TTable& table) {
    table.SetDatabaseName(Folder->Path() + "/");
    table.SetTableName("B.DB");
    table.Open();
  }

  static void PostMemo(TTable& table) {
    table.Edit();
    table.FieldByName("NOTE")->SetAsString(Memo);
    table.Post();
  }

  std::unique_ptr<TTempFolder> Folder;
};

// The process's resident memory in MB.
double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  statm >> size >> resident;
  return double(resident * uint64_t(sysconf(_SC_PAGESIZE))) / (1 << 20);
}

// Also counts the memory the open table holds after the post (resident_mb).
BENCHMARK_DEFINE_F(BlobFile, OpenAndFirstPost)(benchmark::State& state) {
  double held = 0;
  for (auto _ : state) {
    double before = ResidentMB();
    TOwned<TTable> table(new TTable(nullptr));
    Open(*table);
    PostMemo(*table);
    state.PauseTiming();
    held = std::max(held, ResidentMB() - before);
    table.reset();
    state.ResumeTiming();
  }
  state.counters["resident_mb"] = held;
}
BENCHMARK_REGISTER_F(BlobFile, OpenAndFirstPost)->Arg(1)->Arg(64)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(BlobFile, CheckpointAndNextPost)(benchmark::State& state) {
  TTable table(nullptr);
  Open(table);
  PostMemo(table);
  for (auto _ : state) {
    table.FlushBuffers();
    PostMemo(table);
  }
}
BENCHMARK_REGISTER_F(BlobFile, CheckpointAndNextPost)->Arg(1)->Arg(64)->Iterations(30)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
