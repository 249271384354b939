#pragma once
// The chart's in-place text editor: a multi-line edit laid over the selected
// node's content area, in the node's colour and font, that grows and shrinks
// around its centre as the text changes. Its keys and its leaving go back to
// the chart, which writes the text to the node.
// Unit qvorgchr.

#include "platform/controls/edit.h"

class TqvCustomOrgChart;

class TqvOcInplaceEdit : public TCustomEdit {
  DECLARE_CLASS(TqvOcInplaceEdit, TCustomEdit)
public:
  // Hidden, without tab stop, flat, and a child of the chart.
  explicit TqvOcInplaceEdit(TqvCustomOrgChart* AOwner);

protected:
  // The styles follow the chart's EditMode.
  void CreateParams(TCreateParams& Params) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void Dispatch(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

private:
  friend class TqvCustomOrgChart;

  void WMGetDlgCode(TMessage& Message);

  // The limits of FitEditor in pixels, set when the chart opens the editor.
  int32_t FMinWidth = 0;
  int32_t FMaxWidth = 0;
  int32_t FMinHeight = 0;
  int32_t FMaxHeight = 0;
  TqvCustomOrgChart* FChart;
};
