#pragma once
// A picture of editors side by side: each row a name, the editor's idle
// cell painted by its class and the live editor in editing beside it, on a
// form whose pixels a test saves as PNG when ORGCHART_SCREENSHOTS names a
// folder (docs/screenshots holds the committed pictures).

#include <gtest/gtest.h>

#include <optional>

#include "container_fixture.h"
#include "platform/controls/control_canvas.h"
#include "platform/core/format_settings.h"
#include "platform/core/strings.h"
#include "platform/gfx/text.h"
#include "platform/services/scoped_services.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/support/screen_shot.h"

// One row: a name, the idle cell painted from a view data, the live editor.
struct TGalleryRow {
  std::string Name;
  TRect Idle;
  std::unique_ptr<TqvEditViewData> Data;
  const TqvInplaceEditClass* Class = nullptr;
};

class TGalleryContainer : public TRecordingContainer {
public:
  using TRecordingContainer::TRecordingContainer;
  std::vector<TGalleryRow> Rows;

protected:
  void Paint() override {
    HDC dc = Canvas()->Handle();
    TRect client = ClientRect();
    FillRect(dc, client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    for (TGalleryRow& row : Rows) {
      TRect label = Rect(8, row.Idle.Top, row.Idle.Left - 8, row.Idle.Bottom);
      DrawText(dc, row.Name, label, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
      row.Data->Bounds = row.Idle;
      row.Class->PaintCell(dc, row.Idle, *row.Data, nullptr);
    }
  }
};

inline TOwned<TStringList> Lines(std::initializer_list<const char*> Items) {
  TOwned<TStringList> list(new TStringList());
  for (const char* item : Items) list->Add(item);
  return list;
}

class GalleryTest : public HeadlessAppTest {
protected:
  static constexpr TDateTime Today = 45336;  // 2024-02-14

  void SetUp() override {
    HeadlessAppTest::SetUp();
    FClock.emplace([](TServices& Record) { Record.Clock = [] { return Today + 0.5; }; });
    FLocale.emplace(TFormatSettings::Default());
    Form = TForm::CreateNew(Application);
    Form->SetCaption("Editors");
    Form->SetBounds(40, 40, 720, 420);
    Form->SetClientSize(700, 380);
    Gallery = new TGalleryContainer(Form);
    Gallery->SetParent(Form);
    Gallery->SetBounds(0, 0, 700, 380);
    Gallery->SetColor(clWindow);
    Form->Show();
    Process();
  }
  void TearDown() override {
    FLocale.reset();
    FClock.reset();
    HeadlessAppTest::TearDown();
  }
  void Process() { Application->ProcessMessages(); }

  // Loads the idle value and keeps the cell it paints, then shows the
  // editor over the next column with the value being edited.
  template <class E>
  E* AddRow(const std::string& Name, int Top, int Height, const std::string& Idle, const std::string& Editing) {
    return AddValueRow<E>(Name, Top, Height, TVariant(Idle), TVariant(Editing));
  }
  template <class E>
  E* AddValueRow(const std::string& Name, int Top, int Height, const TVariant& Idle, const TVariant& Editing) {
    auto* editor = static_cast<E*>(Gallery->GetEditor(E::StaticEditorClass()));
    Gallery->LoadEditor(editor, Idle);
    TGalleryRow row{Name, Rect(80, Top, 250, Top + Height), editor->BuildViewData(), &editor->EditorClass()};
    Gallery->Rows.push_back(std::move(row));
    Gallery->LoadEditor(editor, Editing);
    editor->ShowEditorAt(Rect(270, Top, 440, Top + Height));
    Process();
    return editor;
  }

  // Where an open popup stands: right of the rows, at the gallery's top.
  TPoint PopupColumn() { return Gallery->ClientToScreen(TPoint{460, 12}); }

  void Save(const char* Name) { SaveScreenOver(*Headless, Form->Handle(), Name); }

  TForm* Form = nullptr;
  TGalleryContainer* Gallery = nullptr;

private:
  std::optional<TScopedServices> FClock;
  std::optional<TFormatSettingsGuard> FLocale;
};
