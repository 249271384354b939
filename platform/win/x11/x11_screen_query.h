#pragma once
// The questions placing a maximized window asks the server: the monitors
// Xinerama reports, the work area and the current desktop. They are sent
// when the display opens and their answers read when first needed; by then
// the answers came in with those of the calls between, so showing the first
// form does not wait for the server.

#include <vector>

#include "platform/gfx/geometry.h"

struct _XDisplay;
struct xcb_connection_t;

class TX11ScreenQuery {
public:
  // Sends the questions; the atoms name the work area and desktop properties.
  TX11ScreenQuery(_XDisplay* Display, unsigned long Root, unsigned long WorkAreaAtom, unsigned long DesktopAtom);
  // Unread answers are let go.
  ~TX11ScreenQuery();
  TX11ScreenQuery(const TX11ScreenQuery&) = delete;
  TX11ScreenQuery& operator=(const TX11ScreenQuery&) = delete;

  // The monitors' question needs the extension's number: sent once the
  // extension's answer is in (at once, waiting, when it is not).
  void AskScreens();
  // The monitors, the first one primary; none when Xinerama is missing or off.
  std::vector<TRect> Screens();
  // The work area for the current desktop; Screen when none is published.
  TRect WorkArea(const TRect& Screen);

private:
  // The reply to Sequence (malloc'd; null for an error), counted as a round
  // trip when it has not come yet.
  void* Reply(unsigned& Sequence);
  std::vector<unsigned long> LongProperty(unsigned& Sequence);

  _XDisplay* FDisplay;
  xcb_connection_t* FConnection;
  // Sequence numbers of questions not answered yet; 0 when none.
  unsigned FExtension = 0, FScreens = 0, FWorkArea = 0, FDesktop = 0;
  int FExtensionOpcode = 0;  // 0 when the server has no Xinerama
};
