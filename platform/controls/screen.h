#pragma once
// TScreen: the program's view of the display: its size, pixel density and
// monitors, the installed fonts, the forms and which of them holds the
// focus, the cursors by number and the theme's fonts.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/cursors.h"
#include "platform/core/component.h"
#include "platform/gfx/geometry.h"
#include "platform/win/theme_fonts.h"
#include "platform/win/types.h"

class TControl;
class TFont;
class TCustomForm;
class TStringList;
class TStrings;
class TWinControl;

struct TMonitor {
  HMONITOR Handle = nullptr;
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};

class TScreen : public TComponent {
  DECLARE_CLASS(TScreen, TComponent)
public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  int Width() const;
  int Height() const;
  // 96 unless the backend reports another density.
  int PixelsPerInch() const;
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  int MonitorCount() const;
  TMonitor Monitors(int Index) const;
  TMonitor MonitorFromPoint(TPoint Point) const;
  // The families of the installed fonts in alphabetical order, read afresh
  // at each call.
  TStrings* Fonts();
  // The theme's fonts (theme_fonts.h), brought up to date at each call:
  // hints take the status font, menus the menu font, icon titles the icon
  // title font.
  TFont* HintFont() { return ThemeFontObject(TThemeFont::Status); }
  TFont* MenuFont() { return ThemeFontObject(TThemeFont::Menu); }
  TFont* IconFont() { return ThemeFontObject(TThemeFont::IconTitle); }

  // The screen cursor: crDefault lets each control show its own.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The handle of a cursor number: one the program entered, or the
  // built-in one; an unknown number gives the arrow.
  HCURSOR Cursors(TCursor Index);
  void SetCursors(TCursor Index, HCURSOR Handle);
  // Enters the cursor kept in the resources under Name (resource_cursor.h);
  // its picture is read the first time the number is asked for, so a start
  // reads none of the units' cursors.
  void SetResourceCursor(TCursor Index, std::string_view Name);

  // Forms in creation order.
  int CustomFormCount() const { return int(FForms.size()); }
  TCustomForm* CustomForms(int Index) const { return FForms.at(size_t(Index)); }
  int FormCount() const { return CustomFormCount(); }
  TCustomForm* Forms(int Index) const { return CustomForms(Index); }
  // The form and control that have the focus.
  TCustomForm* ActiveCustomForm() const { return FActiveForm; }
  TCustomForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  TCustomForm* FocusedForm() const { return FFocusedForm; }

  // The forms' side.
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  void FocusMovedTo(TWinControl* Control, TCustomForm* Form);
  void ControlDestroyed(TControl* Control);
  void SetFocusedForm(TCustomForm* Form) { FFocusedForm = Form; }
  // Disables the enabled, visible forms other than Except (a modal form's
  // loop); answers their windows.
  std::vector<HWND> DisableFormsExcept(TCustomForm* Except);

private:
  struct TThemeFontObject {
    LOGFONT Shown;
    TOwned<TFont> Font;
  };
  TFont* ThemeFontObject(TThemeFont Which);

  TCursor FCursor = crDefault;
  HCURSOR ReadResourceCursor(TCursor Index);

  std::map<TCursor, HCURSOR> FCursors;
  std::map<TCursor, std::string> FResourceCursors;  // entered, not read yet
  TOwned<TStringList> FFonts;
  std::map<TThemeFont, TThemeFontObject> FThemeFonts;
  std::vector<TCustomForm*> FForms;
  TCustomForm* FActiveForm = nullptr;
  TCustomForm* FFocusedForm = nullptr;
  TWinControl* FActiveControl = nullptr;
};

extern TScreen* Screen;
