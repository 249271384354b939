// Unit qvBar.
#include "bars/manager/layout_writer.h"

#include "bars/windows/bar.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"

namespace {

using TSection = std::vector<std::string>;

// Writes into the manager's own section, which WriteBarLayout opens just before.
void WriteOptions(TqvBarLayoutWriter& Writer, TqvBarManager* Manager) {
  if (Manager->Style() != bmsStandard) {
    Writer.WriteBool("MenusShowRecentItemsFirst", Manager->MenusShowRecentItemsFirst());
    Writer.WriteBool("ShowFullMenusAfterDelay", Manager->ShowFullMenusAfterDelay());
  }
  Writer.WriteBool("LargeIcons", Manager->LargeIcons());
  // Written as a plain integer, so ReadOptions checks the range before it applies the value.
  Writer.WriteInteger("MenuAnimations", Manager->MenuAnimations());
  Writer.WriteBool("ShowHint", Manager->ShowHint());
  Writer.WriteBool("ShowShortCutInHint", Manager->ShowShortCutInHint());
  // The reader uses BarCount only as an upper bound for the "BarN" sections it accepts.
  Writer.WriteInteger("BarCount", Manager->Bars()->Count());
}

// The dock names are written only when a dock is set. The reader then gets "" for a missing name
// and sets no dock.
void WriteBar(TqvBarLayoutWriter& Writer, TqvBar* Bar) {
  Writer.WriteString("Caption", Bar->Caption());
  if (TqvBarDockControl* dock = Bar->DockedDockControl()) Writer.WriteString("DockedDockControl", dock->Name());
  Writer.WriteInteger("DockedDockingStyle", Bar->DockedDockingStyle());
  Writer.WriteInteger("DockedLeft", Bar->DockedLeft());
  Writer.WriteInteger("DockedTop", Bar->DockedTop());
  Writer.WriteBool("OneOnRow", Bar->OneOnRow());
  Writer.WriteInteger("Row", Bar->Row());
  Writer.WriteInteger("FloatLeft", Bar->FloatLeft());
  Writer.WriteInteger("FloatTop", Bar->FloatTop());
  Writer.WriteInteger("FloatClientWidth", Bar->FloatClientWidth());
  Writer.WriteInteger("FloatClientHeight", Bar->FloatClientHeight());
  if (TqvBarDockControl* dock = Bar->DockControl()) Writer.WriteString("DockControl", dock->Name());
  Writer.WriteInteger("DockingStyle", Bar->DockingStyle());
  Writer.WriteBool("Visible", Bar->Visible());
  // Counts every link, including those WriteLinks skips, so the count bounds the stored ItemLinkN
  // indexes rather than giving their number.
  Writer.WriteInteger("ItemLinkCount", Bar->ItemLinks()->Count());
}

// Link->Item() must be non-null here; WriteLinks filters out links without a named item.
// UserDefine is written before the values whose presence its bits decide.
void WriteLink(TqvBarLayoutWriter& Writer, TqvBarManager* Manager, TqvBarItemLink* Link, bool OnBar) {
  TqvBarUserDefine defined = Link->UserDefine();
  Writer.WriteString("ItemName", Link->Item()->Name());
  Writer.WriteBool("BeginGroup", Link->OwnBeginGroup());
  Writer.WriteUserDefine((unsigned char)defined.Bits());
  if (defined.Contains(udCaption)) Writer.WriteString("UserCaption", Link->UserCaption());
  if (defined.Contains(udGlyph)) Writer.WriteUserGlyph(Link->UserGlyph());
  if (defined.Contains(udPaintStyle)) Writer.WriteInteger("UserPaintStyle", Link->UserPaintStyle());
  if (defined.Contains(udWidth)) Writer.WriteInteger("UserWidth", Link->UserWidth());
  if (OnBar) Writer.WriteBool("Visible", Link->Visible());
  // Usage is written only for non-standard styles and links lists that use recent items. This is
  // the same condition ReadLink checks before it reads the usage back.
  if (Manager->Style() != bmsStandard && Link->Owner()->UseRecentItems()) {
    Writer.WriteInteger("UseCount", Link->UseCount());
    Writer.WriteInteger("RecentIndex", Link->RecentIndex());
  }
}

// Links of unnamed items are skipped, so the stored indexes may have gaps.
void WriteLinks(TqvBarLayoutWriter& Writer, TqvBarManager* Manager, const TSection& Owner, TqvBarItemLinks* Links,
                bool OnBar) {
  // n is the position in Links, counting skipped links, so each section name keeps the link's
  // index.
  for (int n = 0; n < Links->Count(); ++n) {
    TqvBarItemLink* link = Links->Items(n);
    if (!link->Item() || link->Item()->Name().empty()) continue;
    TSection section = Owner;
    section.push_back("ItemLink" + std::to_string(n));
    if (Writer.OpenSection(section)) WriteLink(Writer, Manager, link, OnBar);
  }
}

}  // namespace

// Writes nothing when the manager's own section cannot be opened. A bar whose section fails is
// skipped together with its links. Sub items are stored only when named, under "SubItem_" plus the
// name, which is how LoadFromIniFile finds them again.
void WriteBarLayout(TqvBarLayoutWriter& Writer, TqvBarManager* Manager) {
  if (!Writer.OpenSection({})) return;
  WriteOptions(Writer, Manager);
  for (int i = 0; i < Manager->Bars()->Count(); ++i) {
    TSection section{"Bar" + std::to_string(i)};
    if (!Writer.OpenSection(section)) continue;
    WriteBar(Writer, Manager->Bars()->Items(i));
    WriteLinks(Writer, Manager, section, Manager->Bars()->Items(i)->ItemLinks(), true);
  }
  for (int i = 0; i < Manager->ItemCount(); ++i) {
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(Manager->Items(i));
    if (!subItem || subItem->Name().empty()) continue;
    TSection section{"SubItem_" + subItem->Name()};
    if (!Writer.OpenSection(section)) continue;
    Writer.WriteInteger("ItemLinkCount", subItem->ItemLinks()->Count());
    WriteLinks(Writer, Manager, section, subItem->ItemLinks(), false);
  }
}
