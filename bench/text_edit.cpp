// Typing into and scrolling a 10,000-line memo: the model with its layout,
// and the window painting page after page.

#include <benchmark/benchmark.h>

#include "platform/controls/text_edit/dc_text_measurer.h"
#include "platform/controls/text_edit/text_edit_model.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

namespace {
constexpr int MemoLines = 10000;

// Each line ends in "\n" and is 39 to 42 characters long, about 419,000 characters in all, so
// offset 200,000 used below falls near the middle.
std::string MemoText() {
  std::string text;
  for (int i = 0; i < MemoLines; ++i) text += "Line " + std::to_string(i) + " of the organisation chart notes\n";
  return text;
}

// Members initialise in declaration order, and Layout takes Model's buffer and Measurer, so both
// must stay declared above it.
struct TModelWithLayout {
  TTextEditModel Model{TLineBreakStyle::CRLF, EditDefaultLimit};
  TDCTextMeasurer Measurer{nullptr};
  TTextLayout Layout{Model.Buffer(), Measurer};

  explicit TModelWithLayout(bool Wrap) {
    // Hooked up before SetText, so the layout follows every replacement, the initial load
    // included, and only updates the changed span.
    Model.OnReplaced = [this](std::size_t Start, std::size_t Removed, std::size_t Inserted) {
      Layout.Update(Start, Removed, Inserted);
    };
    // Options are set before the text arrives, so the first layout already uses the wrap setting.
    Layout.SetOptions({Wrap, 200, 0});
    Model.SetText(MemoText());
  }
};

void BM_TypeIntoMemoModel(benchmark::State& State) {
  SetDeterministicFonts(true);
  TModelWithLayout memo(State.range(0) != 0);
  // Argument 0 is without wrapping and 1 with it; every typed character lands near the middle of
  // the buffer, and the text grows by one character per iteration.
  memo.Model.MoveCaret(memo.Model.Length() / 2, false);
  for (auto _ : State) {
    memo.Model.TypeChar(U'x');
    benchmark::DoNotOptimize(memo.Layout.LineCount());
  }
}
BENCHMARK(BM_TypeIntoMemoModel)->Arg(0)->Arg(1);

void BM_LayOutWholeMemo(benchmark::State& State) {
  SetDeterministicFonts(true);
  TModelWithLayout memo(true);
  for (auto _ : State) {
    // Lays out every line from scratch each iteration, with wrapping on.
    memo.Layout.Rebuild();
    benchmark::DoNotOptimize(memo.Layout.LineCount());
  }
}
BENCHMARK(BM_LayOutWholeMemo);

struct TMemoWindow {
  HWND Form;
  HWND Memo;
  TMemoWindow() {
    THeadlessBackend::Install();
    SetDeterministicFonts(true);
    RegisterTextEditClasses();
    // The form is a plain popup parent whose messages all go to DefWindowProc.
    WNDCLASS form;
    form.lpfnWndProc = DefWindowProc;
    form.lpszClassName = "BenchForm";
    RegisterClass(form);
    Form = CreateWindowEx(0, "BenchForm", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr);
    Memo = CreateWindowEx(0, EditClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0, 0, 400,
                          300, Form);
    SetWindowText(Memo, MemoText());
    SetFocus(Memo);
  }
  ~TMemoWindow() { DoneWindowSystem(); }
};

void BM_TypeIntoMemoWindow(benchmark::State& State) {
  TMemoWindow window;
  // Equal start and end give an empty selection, so the caret sits at character 200,000, well
  // inside the text.
  SendMessage(window.Memo, EM_SETSEL, 200000, 200000);
  for (auto _ : State) {
    SendMessage(window.Memo, WM_CHAR, 'x', 0);
    // Forces the pending paint to run inside the timed loop.
    UpdateWindow(window.Form);
  }
}
BENCHMARK(BM_TypeIntoMemoWindow);

void BM_ScrollMemoWindow(benchmark::State& State) {
  TMemoWindow window;
  for (auto _ : State) {
    // EM_SCROLL returns the number of lines scrolled in its low word; zero means the bottom was
    // reached, so the view returns to the top and the loop can run indefinitely.
    if (LOWORD(uintptr_t(SendMessage(window.Memo, EM_SCROLL, SB_PAGEDOWN, 0))) == 0)
      SendMessage(window.Memo, WM_VSCROLL, SB_TOP, 0);
    UpdateWindow(window.Form);
  }
}
BENCHMARK(BM_ScrollMemoWindow);
}  // namespace
