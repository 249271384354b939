/*
 * Includes only the event and set headers, so any bar header can take these names without pulling
 * in the classes' definitions.
 */
#pragma once
// The bars' shared enumerations, sets and event types, and the forward
// declarations that let the manager, bars, links and items name each other.
// Unit qvBar.

#include "platform/core/events.h"
#include "platform/core/set.h"

class TqvBar;
class TqvBarGroup;
class TqvBarItem;
class TqvBarItemControl;
class TqvBarItemLink;
class TqvBarItemLinks;
class TqvBarManager;
class TqvDockControl;
class TqvBarDockControl;
class TqvDockableBarWindow;
class TqvBarDrag;
class TCustomqvBarControl;
class TqvBarSubMenuControl;

// Enumerators count up from 0 in the order written, here and in the enumerations below; anything
// that stores or compares them as numbers depends on that order, so new values belong at the end.
enum TqvBarItemVisible { ivNever, ivInCustomizing, ivAlways };
enum TqvBarItemAlign { iaLeft, iaCenter, iaRight, iaClient };
enum TqvBarButtonStyle { bsDefault, bsChecked, bsDropDown };
enum TqvBarPaintStyle { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
enum TqvBarManagerStyle { bmsStandard, bmsEnhanced, bmsFlat };
enum TqvBarMenuAnimations { maNone, maRandom, maUnfold, maSlide };
// dsNone comes first with value 0, and a TqvBarDockingStyles set can hold it like any of the four
// sides.
enum TqvBarDockingStyle { dsNone, dsLeft, dsTop, dsRight, dsBottom };
using TqvBarDockingStyles = TSet<TqvBarDockingStyle>;

// Stored as one byte: caption 1, glyph 2, paint style 4, width 8.
enum TqvBarUserDefineItem { udCaption, udGlyph, udPaintStyle, udWidth };
using TqvBarUserDefine = TSet<TqvBarUserDefineItem>;

using TqvBarEvent = TEvent<void(TqvBarManager* Sender, TqvBar* ABar)>;
using TqvBarVisibleChangeEvent = TEvent<void(TqvBarManager* Sender, TqvBar* ABar)>;
using TqvBarItemLinkEvent = TEvent<void(TqvBarManager* Sender, TqvBarItemLink* AItemLink)>;
using TqvBarClickItemEvent = TEvent<void(TqvBarManager* Sender, TqvBarItem* ClickedItem)>;
using TqvBarCanDockingEvent =
    TEvent<void(TqvBar* Sender, TqvBarDockingStyle Style, TqvDockControl* DockControl, bool& CanDocking)>;
using TqvBarMenuMergeEvent = TEvent<void(TqvBarManager* Sender, TqvBarManager* ChildBarManager, bool AddItems)>;
using TqvBarShowPopupEvent = TEvent<void(TqvBarManager* Sender, TqvBarItemLinks* PopupItemLinks)>;
