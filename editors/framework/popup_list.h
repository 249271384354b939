#pragma once
// The lists a drop-down editor opens under itself. TCustomqvPopupListBox is
// a borderless owner-drawn list in a top-level window owned by the editor's
// form; it never takes the focus, so the editor keeps it and hands the list
// its navigation keys, yet the list draws its selection as focused. Its
// frame and shadow are the popup frame of the popup base. The image list
// box draws an image beside each item's text.
// Unit qvExEdtr.

#include <string>
#include <vector>

#include "editors/framework/container.h"
#include "platform/controls/stdctrls/list_box.h"

class TCustomImageList;

class TCustomqvPopupListBox : public TCustomListBox {
  DECLARE_CLASS(TCustomqvPopupListBox, TCustomListBox)
public:
  explicit TCustomqvPopupListBox(TComponent* AOwner);

  // pbDefault is resolved by the editor before the list shows.
  TqvPopupBorder PopupBorder() const { return FPopupBorder; }
  void SetPopupBorder(TqvPopupBorder Value);
  bool Shadow() const { return FShadow; }
  void SetShadow(bool Value);
  int ShadowSize() const { return FShadowSize; }
  // The item under the mouse becomes the selected one.
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }

  // The width of the widest item's text on one line.
  int WidestItemWidth();
  // Sizes the window so its client area is Width x Height inside the
  // frame and the shadow.
  void SetPopupClientSize(int Width, int Height);

  bool CanFocus() const override { return false; }
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void MeasureItem(int Index, int& Height) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void WMSize(TMessage& Message) override;

private:
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);

  TqvPopupBorder FPopupBorder = pbSingle;
  bool FShadow = false;
  int FShadowSize = 2;
  bool FHotTrack = true;
};

// An item of the image list box: its text and its image's index (negative
// for none).
struct TqvImageListItem {
  std::string Text;
  int ImageIndex = -2;
};

class TqvPopupImageListBox : public TCustomqvPopupListBox {
  DECLARE_CLASS(TqvPopupImageListBox, TCustomqvPopupListBox)
public:
  explicit TqvPopupImageListBox(TComponent* AOwner);

  // Not owned; the list forgets it when it goes.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // Texts are word-wrapped in their rows.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value) { FMultiLine = Value; }
  // Replaces every item.
  void SetImageItems(const std::vector<TqvImageListItem>& Value);
  int ImageIndexOf(int Index) const;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MeasureItem(int Index, int& Height) override;
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
  TCustomImageList* FImages = nullptr;
  bool FMultiLine = false;
  std::vector<int> FImageIndexes;
};
