#pragma once
// What the window system keeps for one window. Handles, not pointers, join
// windows to each other, so a record never points at a destroyed neighbour.
// Code that sends a message must look the record up again afterwards: the
// handler may have destroyed the window.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/gdi_object.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"
#include "platform/win/types.h"

class TObject;
struct TWindowClass;

// The parts of a scroll bar along its axis.
enum class TScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct TScrollBarState {
  int Min = 0;
  int Max = 0;
  int Page = 0;
  int Pos = 0;
  int TrackPos = 0;
  bool Tracking = false;
  // Shown when the window has the style bit; a bar whose page covers its
  // range hides unless "disable, don't hide" keeps it (then it is disabled).
  bool DisableNoScroll = false;
  UINT Arrows = 0;  // ESB_ flags of EnableScrollBar
  TScrollPart Pressed = TScrollPart::None;  // held down with the pointer over it
  int Look = 0;  // an FSB_ look of the flat-scroll-bar interface
  // What the bar last drew and where (an empty box: it was not shown): a
  // redraw that would draw the same again is skipped.
  struct TDrawn {
    int Min = 0, Max = 0, Page = 0, Pos = 0;
    UINT Arrows = 0;
    TScrollPart Pressed = TScrollPart::None;
    int Look = 0;
    TRect Box;
    bool operator==(const TDrawn&) const = default;
  };
  std::optional<TDrawn> Drawn;
};

struct TWindowRecord {
  HWND Handle = nullptr;
  std::shared_ptr<const TWindowClass> Class;
  std::shared_ptr<const WNDPROC> Proc;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  HWND Parent = nullptr;  // child windows only
  HWND Owner = nullptr;   // top-level windows only
  // The top-level window of its tree (itself when top-level): painting asks
  // for it several times a message, so it is kept, not walked to.
  HWND Top = nullptr;
  std::vector<HWND> Children;  // z-order, top first

  TRect WindowRect;  // in the parent's client coordinates; screen for a top-level window
  TRect ClientRect;  // in window coordinates
  TRect NormalRect;  // the window rectangle to come back to from minimised or maximised

  std::string Text;
  HFONT Font = nullptr;
  intptr_t Id = 0;
  intptr_t UserData = 0;
  HMENU SystemMenu = nullptr;  // made on the first GetSystemMenu
  HWND ActiveMdiChild = nullptr;  // an MDI client's active child
  std::map<std::string, intptr_t, std::less<>> Properties;
  // The object that made the window and handles its messages: every
  // delivery asks for it, so it is a slot, not a named property.
  TObject* Control = nullptr;

  // Painting.
  TRegion UpdateRegion;  // client coordinates
  bool EraseNeeded = false;
  bool FrameNeeded = false;
  bool PaintBegun = false;  // BeginPaint ran for the WM_PAINT being handled
  bool RedrawEnabled = true;
  bool CaptionActive = false;  // as WM_NCACTIVATE last set it

  TScrollBarState HorzBar;
  TScrollBarState VertBar;
  bool FlatScrollBars = false;  // InitializeFlatSB ran

  // The part of the window rectangle that is the window (window
  // coordinates); none: all of it.
  std::optional<TRegion> WindowRegion;
  // UpdateLayeredWindow gave the pixels: the window is not painted.
  bool ShowsLayeredImage = false;
  // KeepPixelsWhileHidden: asked, and hidden with its pixels complete.
  bool KeepsPixelsHidden = false;
  bool PixelsKept = false;
  // SetPaintCoversWindow: its paint sets every pixel, so a surface a closed
  // window left is taken unblanked.
  bool PaintCoversWindow = false;

  // IsShownOnScreen's answer, good while the window system's
  // ShownGeneration is the one it was worked out at.
  bool ShownOnScreen = false;
  uint64_t ShownWorkedOutAt = 0;

  bool Created = false;     // WM_NCCREATE answered
  bool Destroying = false;  // DestroyWindow has begun
  // Hidden because its owner was minimised: restoring the owner shows it
  // again, and only it.
  bool HiddenWithOwner = false;

  // Top-level windows own the pixels of their whole tree.
  std::shared_ptr<TSurface> Surface;

  bool IsTopLevel() const { return Parent == nullptr; }
  bool Visible() const;
  bool Enabled() const;
};
