// The value editors' keystrokes on a shown form: one character typed into a
// mask editor with a 40-character mask (checked, placed and written into
// its window), and one step of a spin editor, each with the repaint it
// causes. Each is timed beside its anchor, one copy of the editor's pixels:
// "x_copy" is the time in copies.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/paired_timing.h"
#include "bench/view_copy.h"

#include "editors/text/mask_editor.h"
#include "editors/numbers/spin_editor.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"

namespace {

// 40 positions: digits and letters in fields between literals.
constexpr const char* FortyCharacterMask = "(999) 000-0000 >LLL<lll 9999/99/99 aaaa999;0;_";

// A container that lets its editors change their values, as the inspector does.
class TEditingContainer : public TCustomqvContainer {
public:
  using TCustomqvContainer::TCustomqvContainer;
  bool CanEditorModify() override { return true; }
  bool IsEditorCharValid(char32_t) override { return true; }
};

class TEditorForm {
public:
  TEditorForm() {
    THeadlessBackend::Install();
    SetDeterministicFonts(true);
    InitializeUnits();
    Application = new TApplication(nullptr);
    FForm = TForm::CreateNew(Application);
    FForm->SetBounds(0, 0, 500, 300);
    FContainer = new TEditingContainer(FForm);
    FContainer->SetParent(FForm);
    FContainer->SetBounds(10, 10, 400, 200);
    FForm->Show();
    Application->ProcessMessages();
  }
  ~TEditorForm() {
    Application->Free();
    Application = nullptr;
    FinalizeUnits();
    DoneWindowSystem();
  }
  template <class TEditor>
  TEditor* Show(const std::string& Value) {
    auto* editor = static_cast<TEditor*>(FContainer->GetEditor(TEditor::StaticEditorClass()));
    FContainer->LoadEditor(editor, TVariant(Value));
    editor->ShowEditorAt(Rect(20, 20, 380, 40));
    Application->ProcessMessages();
    return editor;
  }
  void Repaint() { UpdateWindow(FForm->Handle()); }

private:
  TForm* FForm = nullptr;
  TEditingContainer* FContainer = nullptr;
};

// Kept out of line so a profiler can count one key or one step alone.
[[gnu::noinline]] void TypeKey(HWND Window, char Key, TEditorForm& Form) {
  SendMessage(Window, WM_CHAR, Key, 0);
  Form.Repaint();
}

[[gnu::noinline]] void StepUp(HWND Window, TEditorForm& Form) {
  SendMessage(Window, WM_KEYDOWN, VK_UP, 0);
  SendMessage(Window, WM_KEYUP, VK_UP, 0);
  Form.Repaint();
}

void BM_TypeIntoMaskEdit(benchmark::State& State) {
  TEditorForm form;
  auto* editor = form.template Show<TqvInplaceMaskEdit>("");
  editor->SetEditMask(FortyCharacterMask);
  HWND window = editor->Handle();
  TViewCopy copy(editor->Width(), editor->Height());
  int typed = 0;
  auto type = [&] {
    if (typed++ % 10 == 0) editor->SetSel(1, 2);
    TypeKey(window, '7', form);
  };
  Paired(State, "copy_ms", "x_copy", type, [&] { copy.Run(); });
  State.counters["mask_length"] = editor->Mask().Length();
  std::string text = editor->Text();
  State.counters["digits_typed"] = double(std::count(text.begin(), text.end(), '7'));
}
BENCHMARK(BM_TypeIntoMaskEdit)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SpinStepWithRepaint(benchmark::State& State) {
  TEditorForm form;
  auto* editor = form.template Show<TqvInplaceSpinEdit>("0");
  HWND window = editor->Handle();
  TViewCopy copy(editor->Width(), editor->Height());
  auto step = [&] { StepUp(window, form); };
  Paired(State, "copy_ms", "x_copy", step, [&] { copy.Run(); });
  State.counters["value"] = editor->GetValue();
}
BENCHMARK(BM_SpinStepWithRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
