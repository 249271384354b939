/*
 * SideBarTest shows a 400 by 400 borderless form on the headless backend, with a 150 by 300 side
 * bar at its client origin. Input is sent through the backend, and each action is followed by
 * Settle, so every resulting message is handled before the test checks anything. Tests reach the
 * bar through Bar, its computed layout through Info and ItemInfo, and what it drew through
 * PixelAt.
 */
#pragma once
// A side bar in a borderless window on the headless system, so that its
// client area starts at the host's origin, with helpers to fill it and to
// drive it with the mouse.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/controls/form.h"
#include "tests/support/headless_app.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/win/window.h"
#include "tests/support/host_window.h"
#include "sidebar/side_bar.h"
#include "sidebar/painter.h"
#include "sidebar/view_info.h"

inline HWND CreateSideBarHost(int Width, int Height) { return CreateHostWindow(Width, Height); }

// Adds a group with items named by the captions.
inline TqvSideGroup* AddGroup(TqvSideBar* Bar, const std::string& Caption, std::initializer_list<const char*> Items) {
  TqvSideGroup* group = Bar->Groups()->Add();
  group->SetCaption(Caption);
  // An empty list gives a group with no items. The group is returned so the caller can fill or
  // change it further.
  for (const char* item : Items) group->Items()->Add()->SetCaption(item);
  return group;
}

inline std::vector<std::string> Captions(TqvSideGroup* Group) {
  std::vector<std::string> out;
  for (int i = 0; i < Group->Items()->Count(); ++i) out.push_back(Group->Items()->Items(i)->Caption());
  return out;
}

class SideBarTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 400, 400);
    Form->Show();
    Host = Form->Handle();
    // The side bar has no owner, so TearDown must free it itself; its parent is the form.
    Bar = new TqvSideBar(nullptr);
    Bar->SetAlign(alNone);
    Bar->SetParent(Form);
    Bar->SetBounds(0, 0, 150, 300);
    Settle();
  }
  void TearDown() override {
    // The bar is freed before the base tear-down frees the application that owns the form.
    FreeAndNil(Bar);
    HeadlessAppTest::TearDown();
  }
  // Runs the application's loop until nothing is left to do.
  void Settle() {
    // Messages are processed both before and after the backend runs until idle, because the
    // backend's work can post new messages.
    Application->ProcessMessages();
    Headless->RunUntilIdle();
    Application->ProcessMessages();
  }
  TqvSideBarViewInfo* Info() { return Bar->ViewInfo(); }
  // at() fails with an exception on an index outside the view info's items instead of reading past
  // them.
  TqvSideItemViewInfo* ItemInfo(int Index) { return Info()->Items().at(size_t(Index)).get(); }
  // For example, a rectangle from (10,20) to (50,60) gives the point (30,40).
  static TPoint Middle(const TRect& R) { return {R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }
  void MoveTo(TPoint Client) {
    // The backend moves the mouse in screen coordinates, so the point is converted from the bar's
    // client coordinates.
    Headless->MoveMouse(Bar->ClientToScreen(Client));
    Settle();
  }
  void Press(TPoint Client) {
    MoveTo(Client);
    Headless->ButtonDown();
    Settle();
  }
  void Release(TPoint Client) {
    MoveTo(Client);
    Headless->ButtonUp();
    Settle();
  }
  void ClickAt(TPoint Client) {
    Press(Client);
    Release(Client);
  }
  void Advance(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Settle();
  }
  // The snapshot is taken of the host window, whose origin is the bar's client origin.
  uint32_t PixelAt(int X, int Y) { return ColorFromPixel(Headless->Snapshot(Host).Pixel(X, Y)); }
  // Only the low 24 bits are kept, so the pixel and Rgb compare as plain colour values.
  static uint32_t ColorFromPixel(uint32_t Pixel) { return ColorRefFromPixel(Pixel) & 0xFFFFFF; }
  static uint32_t Rgb(TColor Color) { return uint32_t(ColorToRGB(Color)) & 0xFFFFFF; }
  void Repaint() {
    Bar->Invalidate();
    Settle();
  }

  TForm* Form = nullptr;
  HWND Host = nullptr;
  TqvSideBar* Bar = nullptr;
};
