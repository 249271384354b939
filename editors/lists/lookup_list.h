#pragma once
// TPopupDBLookupListBox: the lookup editor's list, the platform's popup
// data list in the drop-down editors' popup frame (border and shadow),
// owned by the editor and living in a window owned by the editor's form.
// Unit qvDBEdtr.

#include "editors/framework/container.h"
#include "platform/dbcontrols/popup_data_list.h"

class TPopupDBLookupListBox : public TPopupDataList {
  DECLARE_CLASS(TPopupDBLookupListBox, TPopupDataList)
public:
  explicit TPopupDBLookupListBox(TComponent* AOwner);

  TqvPopupBorder PopupBorder() const { return FPopupBorder; }
  void SetPopupBorder(TqvPopupBorder Value);
  bool Shadow() const { return FShadow; }
  void SetShadow(bool Value);
  int ShadowSize() const { return FShadowSize; }

  void Dispatch(TMessage& Message) override;

protected:
  // The frame on both sides and the shadow.
  int GetBorderSize() override;
  void CreateParams(TCreateParams& Params) override;

private:
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void FrameChanged();

  TqvPopupBorder FPopupBorder = pbSingle;
  bool FShadow = false;
  int FShadowSize = 2;
};
