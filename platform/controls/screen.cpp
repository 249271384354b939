/*
 * Answers display questions through the window system's backend when there is one, and from the
 * system metrics otherwise, assuming a single primary monitor when none are reported. Cursor
 * numbers resolve through two maps: one of resource names entered but not yet read, and one of
 * handles. A number sits in at most one of them, and a name moves to the handle map on its first
 * read. The forms keep the form list and the focus pointers current through AddForm, RemoveForm,
 * FocusMovedTo and ControlDestroyed.
 */
#include "platform/controls/screen.h"

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/drag_cursors.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/core/strings.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_face.h"
#include "platform/win/backend.h"
#include "platform/win/cursor.h"
#include "platform/win/metrics.h"
#include "platform/win/monitors.h"
#include "platform/win/resource_cursor.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

IMPLEMENT_CLASS_WITH(TScreen, TComponent, nullptr, nullptr, false);

// The global screen is created during static initialization with no owner.
TScreen* Screen = new TScreen(nullptr);

namespace {
// Several numbers share a standard shape, for example the size and split cursors. Any number not
// listed maps to the arrow.
int StandardCursorOf(TCursor Cursor) {
  switch (Cursor) {
    case crCross: return IDC_CROSS;
    case crIBeam: return IDC_IBEAM;
    case crSizeNESW: return IDC_SIZENESW;
    case crSizeNS:
    case crVSplit: return IDC_SIZENS;
    case crSizeNWSE: return IDC_SIZENWSE;
    case crSizeWE:
    case crHSplit: return IDC_SIZEWE;
    case crUpArrow: return IDC_UPARROW;
    case crHourGlass:
    case crSQLWait: return IDC_WAIT;
    case crNoDrop:
    case crNo: return IDC_NO;
    case crAppStart: return IDC_APPSTARTING;
    case crHelp: return IDC_HELP;
    case crHandPoint: return IDC_HAND;
    case crSizeAll: return IDC_SIZEALL;
    default: return IDC_ARROW;
  }
}

std::vector<TMonitorInfo> BackendMonitors() {
  TWindowSystem* system = WindowSystemOrNull();
  // Without a window system there are no monitors, which the callers below treat as a single
  // primary screen.
  return system ? system->Backend().Monitors() : std::vector<TMonitorInfo>();
}
}  // namespace

// The list is sorted, so Fonts comes out in alphabetical order.
TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner), FFonts(new TStringList()) {
  FFonts->SetSorted(true);
}

TScreen::~TScreen() = default;

TFont* TScreen::ThemeFontObject(TThemeFont Which) {
  TThemeFontObject& object = FThemeFonts[Which];
  LOGFONT theme = ThemeFont(Which);
  // A font object is created once for each theme font and then kept, so the pointer returned stays
  // the same. Its handle is replaced only when the theme's LOGFONT differs from the one last
  // applied.
  if (object.Font && object.Shown == theme) return object.Font.get();
  if (!object.Font) object.Font.reset(new TFont());
  HFONT handle = CreateFontIndirect(theme);
  object.Font->SetHandle(handle);
  DeleteObject(handle);
  object.Shown = theme;
  return object.Font.get();
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

int TScreen::PixelsPerInch() const {
  TWindowSystem* system = WindowSystemOrNull();
  return system ? system->Backend().PixelsPerInch() : 96;
}

TRect TScreen::DesktopRect() const {
  // Starts from the primary screen size and grows to the union of all monitors. A 1920 by 1080
  // screen with a second monitor at (1920, 0, 3200, 1024) gives (0, 0, 3200, 1080).
  TRect desktop = Rect(0, 0, Width(), Height());
  for (const TMonitorInfo& monitor : BackendMonitors()) UnionRect(desktop, desktop, monitor.Bounds);
  return desktop;
}

TRect TScreen::WorkAreaRect() const {
  TRect area;
  // Falls back to the whole screen when the work area cannot be read.
  if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0)) area = Rect(0, 0, Width(), Height());
  return area;
}

// Never less than one, matching the monitor 0 that Monitors makes up.
int TScreen::MonitorCount() const { return std::max(int(BackendMonitors().size()), 1); }

TMonitor TScreen::Monitors(int Index) const {
  std::vector<TMonitorInfo> monitors = BackendMonitors();
  if (Index < 0 || Index >= int(monitors.size())) {
    // Index 0 with no reported monitors is answered with the whole screen as the primary monitor;
    // any other bad index throws.
    if (Index == 0) return {nullptr, Rect(0, 0, Width(), Height()), WorkAreaRect(), true};
    throw EListError("Monitor index out of bounds");
  }
  const TMonitorInfo& info = monitors[size_t(Index)];
  return {MonitorFromRect(info.Bounds, MONITOR_DEFAULTTONEAREST), info.Bounds, info.WorkArea, info.Primary};
}

TMonitor TScreen::MonitorFromPoint(TPoint Point) const {
  // The nearest monitor is taken, so a point off every screen still finds one. If its information
  // cannot be read, monitor 0 stands in.
  HMONITOR handle = ::MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info;
  if (!GetMonitorInfo(handle, &info)) return Monitors(0);
  return {handle, info.rcMonitor, info.rcWork, (info.dwFlags & MONITORINFOF_PRIMARY) != 0};
}

TStrings* TScreen::Fonts() {
  // The list is emptied and refilled inside one update on every call, so the returned pointer
  // stays the same while its contents are replaced.
  FFonts->BeginUpdate();
  FFonts->Clear();
  for (const std::string& family : InstalledFontFamilies()) FFonts->Add(family);
  FFonts->EndUpdate();
  return FFonts.get();
}

// --- cursors ----------------------------------------------------------------------

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  // crDefault is stored but leaves the system cursor alone, since each control then shows its own.
  if (Value != crDefault) ::SetCursor(Cursors(Value));
}

HCURSOR TScreen::Cursors(TCursor Index) {
  if (Index == crNone) return nullptr;
  auto it = FCursors.find(Index);
  // Lookup order: a stored non-null handle, then an entered resource read now, then a drag cursor
  // picture. Positive numbers with nothing supplied get the arrow, the others their standard
  // shape, and crNone gives no cursor.
  if (it != FCursors.end() && it->second) return it->second;
  if (HCURSOR entered = ReadResourceCursor(Index)) return entered;
  if (HCURSOR picture = DragCursorPicture(Index)) return picture;
  if (Index > 0) return LoadCursor(IDC_ARROW);
  return LoadCursor(StandardCursorOf(Index));
}

void TScreen::SetCursors(TCursor Index, HCURSOR Handle) {
  // Each setter erases the number from the other map, so a later entry replaces an earlier one of
  // either kind.
  FResourceCursors.erase(Index);
  FCursors[Index] = Handle;
}

void TScreen::SetResourceCursor(TCursor Index, std::string_view Name) {
  FCursors.erase(Index);
  FResourceCursors[Index] = std::string(Name);
}

// Null when Index names no entered resource or the resource is missing or
// damaged. Read during a mouse move or a drag, a damaged file is reported
// once through the application and the number keeps its fallback cursor.
HCURSOR TScreen::ReadResourceCursor(TCursor Index) {
  auto it = FResourceCursors.find(Index);
  if (it == FResourceCursors.end()) return nullptr;
  // The name is taken out before loading, so a missing or damaged resource is tried only once. The
  // null stored in FCursors then falls through to the fallbacks in Cursors.
  const std::string name = std::move(it->second);
  FResourceCursors.erase(it);
  HCURSOR cursor = nullptr;
  try {
    cursor = LoadResourceCursor(name);
  } catch (const EInvalidGraphic&) {
    // Only an invalid graphic is caught, and it is reported only when an application exists.
    if (Application) Application->HandleException(this);
  }
  return FCursors[Index] = cursor;
}

// --- forms ------------------------------------------------------------------------

void TScreen::AddForm(TCustomForm* Form) {
  // A form added twice is listed once.
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
  // The active control belongs to the active form, so both are cleared together.
  if (FActiveForm == Form) {
    FActiveForm = nullptr;
    FActiveControl = nullptr;
  }
  if (FFocusedForm == Form) FFocusedForm = nullptr;
}

void TScreen::FocusMovedTo(TWinControl* Control, TCustomForm* Form) {
  FActiveControl = Control;
  FActiveForm = Form;
}

void TScreen::ControlDestroyed(TControl* Control) {
  // The comparison is made as TControl, so any destroyed control can be checked against the
  // focused one.
  if (static_cast<TControl*>(FActiveControl) == Control) FActiveControl = nullptr;
}

std::vector<HWND> TScreen::DisableFormsExcept(TCustomForm* Except) {
  std::vector<HWND> disabled;
  for (TCustomForm* form : FForms) {
    if (form == Except || !form->HandleAllocated()) continue;
    HWND window = form->HandleOrNull();
    // Hidden or already disabled forms are left out, so the caller re-enables only the windows
    // this call disabled.
    if (!IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
    EnableWindow(window, false);
    disabled.push_back(window);
  }
  return disabled;
}
