// The program's start-up to the first paint of its main window: the main
// form read from its description with every control on it (side bar,
// inspector, bars; the options dialog is read on first use),
// the node table opened and loaded into the chart node by node, the first
// activation and the first paint. On the sample table and on a generated
// table of 100,000 records.
//
// Headless, the form is started in this process. On a real screen (an Xvfb
// server of the benchmark's own), the program itself is started, as a user
// starts it, until the screen shows its chart; beside it, in the same
// iterations, its anchors: a bare Xlib window started until it shows its
// colour (bench/anchors), and the headless start. The program keeps its
// font matches and drawn glyphs in a cache folder of the benchmark's own,
// filled by a first start that is not timed. The figures are medians
// of the iterations: "bare_ms", "headless_ms", and the program's time as
// "x_bare" (in bare windows) and "x_headless_bare" (in headless starts plus
// a bare window).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>

#include "app/main_form.h"
#include "orgchart/db_chart.h"
#include "platform/controls/application.h"
#include "bench/paired_timing.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/os/file_names.h"
#include "platform/services/services.h"
#include "platform/win/headless/headless_backend.h"
#include "tests/support/env_guard.h"
#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_process.h"
#include "tests/support/x_server.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class ProgramStart : public benchmark::Fixture {
public:
  void TearDown(const benchmark::State&) override { Folder.reset(); }

  void UseSampleTable() {
    Folder = std::make_unique<TTempFolder>();
    std::filesystem::copy_file(ExecutableFolder() + "ZENDRIK.DB", Folder->File("ZENDRIK.DB"));
  }
  // Records like the sample's: every node with a size, a shape, a colour
  // and a picture; one top node, each node with eight children.
  void UseGeneratedTable(int Count) {
    Folder = std::make_unique<TTempFolder>();
    WriteNodeTable(Folder->File("ZENDRIK.DB"), Count, [](int Id, TNodeRecord& Record) {
      Record.Set("NAME", "Person " + std::to_string(Id));
      if (Id > 1) Record.Set("PARENT", (Id - 2) / 8 + 1);
      Record.Set("WIDTH", 100 + Id % 40);
      Record.Set("HEIGHT", 60 + Id % 20);
      Record.Set("TYPE", Id % 4);
      Record.Set("COLOR", 0xCCFFFF - Id % 64);
      // The top node shows the sample's top picture, whose lit windows
      // tell that the chart is on the screen.
      Record.Set("IMAGE", (Id + 8) % 11);
      Record.Set("IMAGEALIGN", 1);
      Record.Set("ORDER", (Id - 2) % 8);
      Record.Set("ALIGN", 1);
    });
  }

  // Starts the program as its entry does, on a headless screen, until the
  // main window has been painted once; the end is not timed.
  void Run(benchmark::State& state, int Nodes) {
    for (auto _ : state) {
      double seconds = StartHeadless(Nodes);
      if (seconds < 0) state.SkipWithError("the chart was not loaded and painted");
      state.SetIterationTime(seconds);
    }
  }

  // The seconds to the headless start's first paint, or -1 when the chart
  // was not loaded and painted.
  double StartHeadless(int Nodes) {
    SetDeterministicFonts(true);
    InstallServices(TServices());
    TMainForm::TableFolder = [this] { return Folder->Path() + "/"; };
    TApplication* former = Application;
    THeadlessBackend* screen = nullptr;
    TMainForm* form = nullptr;
    const double heapBefore = HeapInUse();
    double seconds = SecondsOf([&] {
      screen = &THeadlessBackend::Install({1280, 1024});
      Application = new TApplication(nullptr);
      Application->Initialize();
      form = Application->CreateForm<TMainForm>();
      form->Show();
      Application->ProcessMessages();
    });
    bool painted = form->Tree->Count() == Nodes && screen->Native(form->Handle())->Presents > 0;
    HeapOfStart = HeapInUse() - heapBefore;
    Application->Free();
    FinalizeUnits();
    DoneWindowSystem();
    Application = former;
    TMainForm::TableFolder = ExecutableFolder;
    SetDeterministicFonts(false);
    return painted ? seconds : -1;
  }

  static double HeapInUse() {
    struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
  }

  // The bytes the last headless start holds once painted.
  double HeapOfStart = 0;
  std::unique_ptr<TTempFolder> Folder;
};

BENCHMARK_DEFINE_F(ProgramStart, SampleTable)(benchmark::State& state) {
  UseSampleTable();
  Run(state, 40);
}

BENCHMARK_DEFINE_F(ProgramStart, Generated100000)(benchmark::State& state) {
  UseGeneratedTable(100000);
  Run(state, 100000);
}

// The memory the started program holds: its heap once painted, on the
// sample table and on 100,000 records, in bytes per record of the larger
// ("bytes_per_record", the whole heap shared out) and as the growth per
// record from the sample ("growth_per_record").
BENCHMARK_DEFINE_F(ProgramStart, Memory)(benchmark::State& state) {
  const int Records = 100000;
  double sample = 0, large = 0;
  for (auto _ : state) {
    UseSampleTable();
    StartHeadless(40);
    sample = HeapOfStart;
    UseGeneratedTable(Records);
    if (StartHeadless(Records) < 0) state.SkipWithError("the chart was not loaded and painted");
    large = HeapOfStart;
  }
  state.counters["heap_mb"] = large / 1e6;
  state.counters["bytes_per_record"] = large / Records;
  state.counters["growth_per_record"] = (large - sample) / (Records - 40);
}

// The screen of the benchmark's own X server, seen from a connection of
// its own: one pixel read at a time, so that looking costs the server
// little while a program starts.
class TScreenWatch {
public:
  explicit TScreenWatch(Display* Observer) : FDisplay(Observer) {}

  uint32_t Pixel(int X, int Y) {
    XImage* image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), X, Y, 1, 1, AllPlanes, ZPixmap);
    uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }
  // Polls the pixel until it is (or, with Is false, is no longer) Color;
  // false after a minute.
  bool WaitFor(int X, int Y, uint32_t Color, bool Is = true) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while ((Pixel(X, Y) == Color) != Is)
      if (std::chrono::steady_clock::now() > deadline) return false;
      else std::this_thread::sleep_for(std::chrono::microseconds(500));
    return true;
  }
  // The first point of the screen showing Color, once at least Count
  // pixels show it; polls for a minute.
  bool Find(uint32_t Color, int Count, int& X, int& Y) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const int width = DisplayWidth(FDisplay, 0), height = DisplayHeight(FDisplay, 0);
    while (std::chrono::steady_clock::now() < deadline) {
      XImage* image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), 0, 0, unsigned(width), unsigned(height),
                                AllPlanes, ZPixmap);
      int found = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if ((XGetPixel(image, x, y) & 0xFFFFFF) == Color && found++ == 0) X = x, Y = y;
      XDestroyImage(image);
      if (found >= Count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

private:
  Display* FDisplay;
};

// The lit windows of the sample's top picture, as the screen shows them.
constexpr uint32_t LitWindow = 0xFADC64;
// The bare window's colour (bench/anchors/bare_x_window.cpp) and a point in it.
constexpr uint32_t BareColor = 0x3366CC;
constexpr int BareX = 200, BareY = 150;

double Median(std::vector<double> Values) {
  std::nth_element(Values.begin(), Values.begin() + long(Values.size() / 2), Values.end());
  return Values[Values.size() / 2];
}

bool WaitForFile(const std::string& Path, int Seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  while (!std::filesystem::exists(Path)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class ScreenStart : public ProgramStart {
public:
  void Run(benchmark::State& state, int Nodes) {
    TXServer server;
    std::string display = server.Start();
    if (display.empty()) return state.SkipWithError("Xvfb did not start");
    setenv("DISPLAY", display.c_str(), 1);
    Display* observer = XOpenDisplay(nullptr);
    if (!observer) return state.SkipWithError("no connection to Xvfb");
    TScreenWatch screen(observer);
    // The program and its table in a folder of their own, as the program
    // finds its table beside it.
    std::string program = Folder->File("orgchart-demo");
    std::filesystem::copy_file(ExecutableFolder() + "orgchart-demo", program);
    // A cache folder of its own, so that the first start keeps the font
    // matches the timed ones find, as a user's later starts do, whatever the
    // user's cache holds.
    TEnvGuard cacheHome("XDG_CACHE_HOME", Folder->File("cache"));
    // A first start, not timed, finds where the chart's lit windows show.
    int litX = 0, litY = 0;
    {
      TTestProcess first;
      first.Start({program});
      if (!screen.Find(LitWindow, 10, litX, litY)) return state.SkipWithError("the program showed no chart");
      // A user's earlier session ran long enough to keep the glyphs it drew.
      if (!WaitForFile(Folder->File("cache/orgchart/glyphs.bin"), 10))
        return state.SkipWithError("the program kept no glyphs");
      first.Stop(SIGKILL);
      screen.WaitFor(litX, litY, LitWindow, false);
    }
    std::vector<double> bare, headless, started;
    for (auto _ : state) {
      bare.push_back(StartUntilShown({ExecutableFolder() + "bare_x_window"}, screen, BareX, BareY, BareColor));
      // The first start after a fork pays for the pages the fork left
      // copy-on-write; the anchor is a start in a settled process.
      StartHeadless(Nodes);
      headless.push_back(StartHeadless(Nodes));
      started.push_back(StartUntilShown({program}, screen, litX, litY, LitWindow));
      if (bare.back() < 0 || headless.back() < 0 || started.back() < 0)
        return state.SkipWithError("a start did not reach its first paint");
      state.SetIterationTime(started.back());
    }
    XCloseDisplay(observer);
    unsetenv("DISPLAY");
    const double bareMedian = Median(bare), headlessMedian = Median(headless), startedMedian = Median(started);
    state.counters["bare_ms"] = 1000 * bareMedian;
    state.counters["headless_ms"] = 1000 * headlessMedian;
    state.counters["screen_ms"] = 1000 * startedMedian;
    state.counters["x_bare"] = startedMedian / bareMedian;
    state.counters["x_headless_bare"] = startedMedian / (headlessMedian + bareMedian);
  }

  // The seconds from starting Argv until the screen shows Color at (X, Y),
  // or -1; the process is then ended and its window gone, untimed.
  static double StartUntilShown(const std::vector<std::string>& Argv, TScreenWatch& Screen, int X, int Y,
                                uint32_t Color) {
    TTestProcess process;
    bool shown = false;
    double seconds = SecondsOf([&] { shown = process.Start(Argv) && Screen.WaitFor(X, Y, Color); });
    process.Stop(SIGKILL);
    Screen.WaitFor(X, Y, Color, false);
    return shown ? seconds : -1;
  }
};

BENCHMARK_DEFINE_F(ScreenStart, SampleTable)(benchmark::State& state) {
  UseSampleTable();
  Run(state, 40);
}

BENCHMARK_DEFINE_F(ScreenStart, Generated100000)(benchmark::State& state) {
  UseGeneratedTable(100000);
  Run(state, 100000);
}

}  // namespace

BENCHMARK_REGISTER_F(ProgramStart, SampleTable)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProgramStart, Generated100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ProgramStart, Memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ScreenStart, SampleTable)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(ScreenStart, Generated100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
