// From the key that opens a 20-line submenu of a menu bar to the submenu's
// first complete paint: the window made, its controls, layout, shadow and
// placement, shown, and every waiting message (the paints) handled. The
// submenu is closed by Esc outside the timing. Timed beside its anchor, one
// copy of the submenu window's pixels: "x_copy" is the time in copies.
#include <benchmark/benchmark.h>

#include <string>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "bench/paired_timing.h"
#include "bench/view_copy.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/units.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"

namespace {

constexpr int Lines = 20;

TqvBarSubItem* MakeMenu(TForm* Form, TqvBarManager* Manager) {
  TqvBar* menu = Manager->Bars()->Add();
  menu->SetIsMainMenu(true);
  auto* subItem = new TqvBarSubItem(Form);
  subItem->SetName("Big");
  subItem->SetCaption("&Big");
  subItem->SetCategory(0);
  menu->ItemLinks()->Add()->SetItem(subItem);
  for (int i = 0; i < Lines; ++i) {
    auto* button = new TqvBarButton(Form);
    button->SetName("Command" + std::to_string(i));
    button->SetCaption("Command " + std::to_string(i));
    button->SetCategory(0);
    TqvBarItemLink* link = subItem->ItemLinks()->Add();
    link->SetItem(button);
    link->SetBeginGroup(i % 10 == 9);
  }
  menu->SetDockingStyle(dsTop);
  menu->SetVisible(true);
  return subItem;
}

void BM_SubMenuOpenToFirstPaint(benchmark::State& State) {
  THeadlessBackend& headless = THeadlessBackend::Install({1280, 1024});
  SetDeterministicFonts(true);
  InitializeUnits();
  Application = new TApplication(nullptr);
  TForm* form = TForm::CreateNew(nullptr);
  form->SetBounds(0, 0, 800, 600);
  form->Show();
  auto* manager = new TqvBarManager(form);
  manager->SetStyle(State.range(0) ? bmsFlat : bmsEnhanced);
  TqvBarSubItem* subItem = MakeMenu(form, manager);
  auto* menuWindow = dynamic_cast<TqvBarControl*>(manager->Bars()->Items(0)->Control());
  headless.RunUntilIdle();
  menuWindow->EnterMenuMode(manager->Bars()->Items(0)->ItemLinks()->Items(0)->Control());
  auto open = [&] {
    SendMessage(menuWindow->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    headless.RunUntilIdle();
  };
  auto openedMenu = [&] { return dynamic_cast<TqvBarSubMenuControl*>(subItem->ItemLinks()->BarControl()); };
  auto close = [&] {
    if (TqvBarSubMenuControl* subMenu = openedMenu()) SendMessage(subMenu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    headless.RunUntilIdle();
  };
  open();
  TqvBarSubMenuControl* subMenu = openedMenu();
  if (!subMenu) State.SkipWithError("the submenu did not open");
  TViewCopy copy(subMenu ? subMenu->Width() : 1, subMenu ? subMenu->Height() : 1);
  close();
  if (subMenu) Paired(State, "copy_ms", "x_copy", open, [&] { copy.Run(); }, close);
  form->Free();
  Application->Free();
  Application = nullptr;
  FinalizeUnits();
  DoneWindowSystem();
}
BENCHMARK(BM_SubMenuOpenToFirstPaint)->ArgName("flat")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
