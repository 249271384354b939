// Unit qvInspct.
#include "inspector/core/inspector.h"

#include "editors/framework/drawing.h"
#include "editors/framework/reg_ini_wrapper.h"
#include "inspector/core/edit_style.h"
#include "inspector/core/painter.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"

TCustomqvInspector::TCustomqvInspector(TComponent* AOwner) : TCustomqvContainer(AOwner) {
  SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks, csDisplayDragImage});
  SetBounds(Left(), Top(), 150, 250);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetParentColor(false);
  // The divider starts at half the initial width of 150, that is 75.
  FDividerPos = Width() / 2;
  FRememberedDivider = FDividerPos;
  FImagesLink->OnChange = {this, &TCustomqvInspector::ImagesChanged};
}

TCustomqvInspector::~TCustomqvInspector() {
  if (TCustomForm* form = FCustomizeForm) {
    // The customize form is detached, dropping its free notification, before it is freed.
    DetachCustomizeForm();
    form->Free();
  }
  ClearNodes();
  // With csDestroying set, SetImages skips EndUpdate, so no layout runs here.
  SetImages(nullptr);
}

void TCustomqvInspector::Loaded() {
  TCustomqvContainer::Loaded();
  LayoutChanged();
}

void TCustomqvInspector::CreateParams(TCreateParams& Params) {
  TCustomqvContainer::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | WS_TABSTOP | WS_VSCROLL;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomqvInspector::CreateWnd() {
  TCustomqvContainer::CreateWnd();
  LayoutChanged();
}

void TCustomqvInspector::CMFontChanged(TMessage& Message) {
  TCustomqvContainer::CMFontChanged(Message);
  LayoutChanged();
}

void TCustomqvInspector::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomqvContainer::Notification(AComponent, Operation);
  // Only removals need handling.
  if (Operation != opRemove) return;
  // A list that goes drops its links itself.
  if (AComponent == FImages) {
    FImages = nullptr;
    if (!ComponentState().Contains(csDestroying)) LayoutChanged();
  }
  if (AComponent == FCustomizeForm) FCustomizeForm = nullptr;
  if (AComponent == FEditor) {
    FEditor = nullptr;
    FEditedNode = nullptr;
  }
}

// --- paint properties --------------------------------------------------------------

namespace {

bool IsLightGroup(TqvInspectorPaintStyle Style) { return Style == ipsSimple || Style == ipsNET; }

}  // namespace

void TCustomqvInspector::SetPaintStyle(TqvInspectorPaintStyle Value) {
  if (Value == FPaintStyle) return;
  // Only colours still at their defaults follow the style's group.
  if (IsLightGroup(Value) && !IsLightGroup(FPaintStyle)) {
    if (FValueColor == clNavy) FValueColor = Font()->Color();
    if (FGridColor == clBtnShadow) FGridColor = clBtnFace;
    if (Color() == clBtnFace) SetColor(clWindow);
  } else if (!IsLightGroup(Value) && IsLightGroup(FPaintStyle)) {
    if (FValueColor == Font()->Color()) FValueColor = clNavy;
    if (FGridColor == clBtnFace) FGridColor = clBtnShadow;
    if (Color() == clWindow) SetColor(clBtnFace);
  }
  FPaintStyle = Value;
  // Only the categorized style tracks a hot line.
  if (FPaintStyle != ipsCategorized) FHotNode = nullptr;
  LayoutChanged();
}

void TCustomqvInspector::SetGridColor(TColor Value) {
  if (Value == FGridColor) return;
  FGridColor = Value;
  LayoutChanged();
}

bool TCustomqvInspector::ColorStored() const {
  // The colour is stored only when it differs from the default of the current style group.
  return !ParentColor() && Color() != (IsLightGroup(FPaintStyle) ? clWindow : clBtnFace);
}

bool TCustomqvInspector::GridColorStored() const {
  // The grid colour is left unstored only for the Standard and Extended styles while it is
  // clBtnShadow.
  return !((FPaintStyle == ipsStandard || FPaintStyle == ipsExtended) && FGridColor == clBtnShadow);
}

void TCustomqvInspector::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  // The scroll bar style is 1 when flat and 0 otherwise; the window is recreated so the change
  // takes effect.
  SetScrollBarStyle(Value ? 1 : 0);
  RecreateWnd();
}

void TCustomqvInspector::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomqvInspector::SetComplexRowSeparator(const std::string& Value) {
  if (Value == FComplexRowSeparator) return;
  FComplexRowSeparator = Value;
  LayoutChanged();
}

TqvEditStyle* TCustomqvInspector::CreateEditStyle(TqvInplaceEdit* Editor) {
  return new TqvInspectorEditStyle(Editor, this);
}

void TCustomqvInspector::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  BeginUpdate();
  if (FImages) FImages->UnRegisterChanges(FImagesLink.get());
  FImages = Value;
  if (FImages) {
    FImages->RegisterChanges(FImagesLink.get());
    FImages->FreeNotification(this);
  }
  // While destroying, the update lock is undone without EndUpdate, so no layout runs.
  if (ComponentState().Contains(csDestroying)) {
    --FUpdateLock;
    return;
  }
  EndUpdate();
}

void TCustomqvInspector::ImagesChanged(TObject* Sender) {
  // Before the window exists there is nothing to lay out; CreateWnd does it later.
  if (HandleAllocated()) LayoutChanged();
}

TColor TCustomqvInspector::GetValueFontColor() {
  // When the button face colour is 0, the value colour is complemented within 24 bits. For
  // example, RGB 0x000080 becomes 0xFFFF7F.
  if (GetSysColor(COLOR_BTNFACE) != 0) return FValueColor;
  return TColor(~ColorToRGB(FValueColor) & 0xFFFFFF);
}

// --- painting ----------------------------------------------------------------------

void TCustomqvInspector::Paint() {
  // The editor is moved to its cell before the lines are painted.
  UpdateEditor(false, false);
  // The drag image over the lines would be painted into them.
  const bool dragImageShown = FDragImages && FDragImages->Dragging();
  if (dragImageShown) FDragImages->HideDragImage();
  TqvInspectorPainter(this, Canvas()).Paint();
  if (dragImageShown) FDragImages->ShowDragImage();
}

void TCustomqvInspector::DrawCaptionCell(TCanvas* Canvas, TqvInspectorNode* Node, const TqvInspectorCellParts& Parts,
                                         std::string& Text) {
  TqvInspectorPainter painter(this, Canvas);
  painter.DrawIndent(Node, Parts);
  painter.DrawButton(Node, Parts);
  if (!IsRectEmpty(Parts.Image) && FImages) {
    const int index = GetImageIndex(Node);
    // The image is centred in its part. For example, a part from 0 to 20 with an image 16 wide
    // gives X (20-16+1)/2 = 2.
    if (index >= 0 && index < FImages->Count())
      FImages->Draw(Canvas, (Parts.Image.Left + Parts.Image.Right - FImages->Width() + 1) / 2,
                    (Parts.Image.Top + Parts.Image.Bottom - FImages->Height() + 1) / 2, index);
  }
  DrawCaption(Canvas, Node, Text, Parts.Caption);
}

void TCustomqvInspector::DrawCaption(TCanvas* Canvas, TqvInspectorNode* Node, const std::string& Text,
                                     const TRect& R) {
  TRect bounds;
  AdjustEditRect(R, bounds);
  TRect textRect = R;
  textRect.Left += 1;
  // Text wraps when the rectangle is taller than one text line; otherwise it is centred
  // vertically.
  unsigned flags = ctLeft | (R.Height() > FMetrics.TextHeight ? ctWordBreak : ctVCenter);
  if (FOptions.Contains(ioDrawEndEllipsis)) flags |= ctEndEllipsis;
  const HDC dc = Canvas->Handle();
  // The cell is filled first, so the text can be drawn transparent.
  Canvas->FillRect(R);
  DrawCellText(dc, Text, int(Text.size()), R, textRect, flags | ctTransparent, nullptr, Canvas->Font()->Handle(),
               ColorToRGB(Canvas->Brush()->Color()), ColorToRGB(Canvas->Font()->Color()));
}

void TCustomqvInspector::DrawValueCell(TCanvas* Canvas, const TRect& ValueRect, TqvInspectorNode* Node,
                                       std::string& Text, TAlignment& Alignment) {
  // FCellViewData is one buffer reused for every value cell; each field is reset here.
  TqvInspectorCellViewData& data = FCellViewData;
  data.Brush = Canvas->Brush()->Handle();
  data.Font = Canvas->Font()->Handle();
  data.BkColor = Canvas->Brush()->Color();
  data.TextColor = Canvas->Font()->Color();
  data.Alignment = Alignment;
  data.Text = Text;
  data.TextLength = 0;
  data.EndEllipsis = FOptions.Contains(ioDrawEndEllipsis);
  data.Node = Node;
  data.IsHot = IsHotNode(Node);
  // Bounds are relative to the value cell's own origin and grow by 2 pixels on each side.
  data.Bounds = Rect(0, 0, ValueRect.Width(), ValueRect.Height());
  InflateRect(data.Bounds, 2, 2);
  DrawValue(Canvas, ValueRect, data);
}

void TCustomqvInspector::InvalidateNode(TqvInspectorNode* Node, bool ToBottom) {
  if (!Node || !HandleAllocated()) return;
  const TRect client = ClientRect();
  const bool bands = FOptions.Contains(ioAutoBandCount);
  // With auto bands, lines below a node can flow into the next bands, so repainting to the bottom
  // repaints the whole client area.
  if (bands && ToBottom) {
    InvalidateRect(Handle(), &client, false);
    return;
  }
  TRect r;
  if (!FindLineRect(BuildViewInfo(), Node, r)) return;
  if (ToBottom) r.Bottom = client.Bottom;
  // In the Standard and Extended styles the 2 pixels above the line are repainted too.
  if (FPaintStyle == ipsStandard || FPaintStyle == ipsExtended) r.Top -= 2;
  if (bands) InflateRect(r, 2, 0);
  InvalidateRect(Handle(), &r, false);
}

void TCustomqvInspector::GetNodeCaption(TqvInspectorNode* Node, std::string& Caption) {
  if (!Node) return;
  std::string value;
  // Only the caption is kept; the value text is dropped.
  GetCellTexts(Node, Caption, value);
}

// --- stored layout -----------------------------------------------------------------

void TCustomqvInspector::LoadFromRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path) {
  // The current width and divider are the read defaults, so a missing key leaves the layout as it
  // is.
  SetBandWidth(Wrapper->ReadInteger(Path, "BandWidth", FBandWidth));
  SetDividerPos(Wrapper->ReadInteger(Path, "DividerPos", FDividerPos));
}

void TCustomqvInspector::SaveToRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path) {
  Wrapper->WriteInteger(Path, "BandWidth", FBandWidth);
  Wrapper->WriteInteger(Path, "DividerPos", FDividerPos);
}
