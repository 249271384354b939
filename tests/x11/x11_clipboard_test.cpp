/*
 * Checks the backend's clipboard against other clients on the same X server. FetchAs plays a
 * client that asks for the clipboard: it sends a conversion request from the observer connection
 * and calls Pump, the backend's PollInput, until the answer comes, since the backend only replies
 * while it polls. TOtherProgram plays a client that owns the clipboard, on its own connection,
 * with a thread that answers requests for UTF8_STRING, image/png and TARGETS. Together they test
 * text and PNG bitmaps in both directions, refusals, a silent owner and a lost ownership.
 */
#include <chrono>
#include <thread>

#include "platform/gfx/png_codec.h"
#include "platform/win/clipboard.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Another program's connection asking for the clipboard while the backend
// keeps serving its events.
std::string FetchAs(X11Test& Test, _XDisplay* Display, Atom Target, const std::function<void()>& Pump) {
  // An unmapped 1x1 window serves only as the requestor; the owner writes its answer into this
  // window's FETCHED property.
  Window requestor = XCreateSimpleWindow(Display, DefaultRootWindow(Display), 0, 0, 1, 1, 0, 0, 0);
  Atom property = XInternAtom(Display, "FETCHED", False);
  XConvertSelection(Display, XInternAtom(Display, "CLIPBOARD", False), Target, property, requestor, CurrentTime);
  XFlush(Display);
  XEvent event{};
  // The loop waits up to Patience(5 s). When no SelectionNotify arrives, event stays zeroed, so
  // the result is an empty string.
  auto deadline = std::chrono::steady_clock::now() + Patience(std::chrono::seconds(5));
  while (std::chrono::steady_clock::now() < deadline) {
    Pump();
    if (XCheckTypedWindowEvent(Display, requestor, SelectionNotify, &event)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string bytes;
  // A property of None is the owner's refusal, so a refused target also yields "".
  if (event.type == SelectionNotify && event.xselection.property != None) {
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    // The True argument deletes the property as it is read, and the length limit is counted in
    // 32-bit units.
    XGetWindowProperty(Display, requestor, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                       &remaining, &data);
    // Xlib hands back format-32 items as longs in memory, so with 8-byte longs a TARGETS answer of
    // 3 atoms is 24 bytes.
    std::size_t itemSize = format == 32 ? sizeof(long) : std::size_t(format / 8);
    bytes.assign(reinterpret_cast<char*>(data), data ? count * itemSize : 0);
    if (data) XFree(data);
  }
  XDestroyWindow(Display, requestor);
  return bytes;
}

// Owns CLIPBOARD on its own connection and answers requests for UTF-8 text
// (or none at all) until stopped.
class TOtherProgram {
public:
  TOtherProgram(std::string Text, bool Answers, std::string Png = {})
      : FText(std::move(Text)), FPng(std::move(Png)), FAnswers(Answers) {
    FDisplay = XOpenDisplay(nullptr);
    FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, 1, 1, 0, 0, 0);
    // Taking ownership sends SelectionClear to the previous owner, which is what
    // AnotherOwnerTakesTheClipboardAway relies on.
    XSetSelectionOwner(FDisplay, XInternAtom(FDisplay, "CLIPBOARD", False), FWindow, CurrentTime);
    XSync(FDisplay, False);
    FThread = std::thread([this] { Serve(); });
  }
  ~TOtherProgram() {
    FStop = true;
    FThread.join();
    XCloseDisplay(FDisplay);
  }

private:
  void Serve() {
    while (!FStop) {
      XEvent event;
      // The thread polls instead of blocking, so it sees FStop within about 2 ms and the
      // destructor's join returns promptly.
      if (!XCheckTypedWindowEvent(FDisplay, FWindow, SelectionRequest, &event)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      // When FAnswers is false, the request is consumed and dropped, so the requester never gets
      // any SelectionNotify.
      if (FAnswers) Answer(event.xselectionrequest);
    }
  }
  void Answer(const XSelectionRequestEvent& Request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = Request.requestor;
    reply.xselection.selection = Request.selection;
    reply.xselection.target = Request.target;
    reply.xselection.time = Request.time;
    // The reply starts as a refusal, and each branch sets the property only after writing data to
    // it.
    reply.xselection.property = None;
    Atom utf8 = XInternAtom(FDisplay, "UTF8_STRING", False), png = XInternAtom(FDisplay, "image/png", False);
    // An empty FText or FPng means that format is not offered at all, and TARGETS leaves it out
    // too.
    if (Request.target == utf8 && !FText.empty()) {
      XChangeProperty(FDisplay, Request.requestor, Request.property, Request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(FText.data()), int(FText.size()));
      reply.xselection.property = Request.property;
    } else if (Request.target == png && !FPng.empty()) {
      XChangeProperty(FDisplay, Request.requestor, Request.property, png, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(FPng.data()), int(FPng.size()));
      reply.xselection.property = Request.property;
    } else if (Request.target == XInternAtom(FDisplay, "TARGETS", False)) {
      std::vector<Atom> targets;
      if (!FText.empty()) targets.push_back(utf8);
      if (!FPng.empty()) targets.push_back(png);
      XChangeProperty(FDisplay, Request.requestor, Request.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(targets.data()), int(targets.size()));
      reply.xselection.property = Request.property;
    }
    XSendEvent(FDisplay, Request.requestor, False, 0, &reply);
    XFlush(FDisplay);
  }

  std::string FText;
  std::string FPng;
  bool FAnswers;
  _XDisplay* FDisplay;
  Window FWindow;
  std::thread FThread;
  // It is atomic because the destructor sets it on one thread while Serve reads it on another.
  std::atomic<bool> FStop{false};
};

}  // namespace

TEST_F(X11Test, ClipboardTextIsServedToOtherPrograms) {
  // The private 0xC100 format is not offered to other programs, but the backend itself must still
  // read it back.
  Backend().WriteClipboard({{CF_TEXT, "Grüße\r\nzwei"}, {0xC100, "private"}});
  auto pump = [&] { Backend().PollInput(); };
  EXPECT_EQ(FetchAs(*this, Observer, ObserverAtom("UTF8_STRING"), pump), "Grüße\r\nzwei");
  // In Latin-1, ü is 0xFC and ß is 0xDF, so this is the same text converted.
  EXPECT_EQ(FetchAs(*this, Observer, XA_STRING, pump), "Gr\xFC\xDF" "e\r\nzwei");
  std::string targets = FetchAs(*this, Observer, ObserverAtom("TARGETS"), pump);
  auto* atoms = reinterpret_cast<const long*>(targets.data());
  std::vector<long> list(atoms, atoms + targets.size() / sizeof(long));
  EXPECT_NE(std::find(list.begin(), list.end(), long(ObserverAtom("UTF8_STRING"))), list.end());

  // While it owns the clipboard the program reads back every format it wrote.
  EXPECT_EQ(Backend().ReadClipboard().at(0xC100), "private");

  // Latin-1 has no euro sign: such text is refused as STRING.
  Backend().WriteClipboard({{CF_TEXT, "5 \xE2\x82\xAC"}});
  // The euro sign has no Latin-1 byte, so the backend refuses the request and FetchAs returns "".
  EXPECT_EQ(FetchAs(*this, Observer, XA_STRING, pump), "");
  EXPECT_EQ(FetchAs(*this, Observer, ObserverAtom("UTF8_STRING"), pump), "5 \xE2\x82\xAC");
}

TEST_F(X11Test, ClipboardTextIsReadFromOtherPrograms) {
  TOtherProgram other("pasted \xE2\x82\xAC", true);
  TClipboardData data = Backend().ReadClipboard();
  ASSERT_EQ(data.count(CF_TEXT), 1u);
  EXPECT_EQ(data[CF_TEXT], "pasted \xE2\x82\xAC");
}

TEST_F(X11Test, AnOwnerThatNeverAnswersDoesNotHangAPaste) {
  TOtherProgram silent("", false);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Backend().ReadClipboard().empty());
  // The backend must give up by itself within Patience(3 s), because the silent owner never
  // answers.
  EXPECT_LT(std::chrono::steady_clock::now() - start, Patience(std::chrono::seconds(3)));
}

TEST_F(X11Test, AnotherOwnerTakesTheClipboardAway) {
  Backend().WriteClipboard({{CF_TEXT, "mine"}});
  {
    TOtherProgram other("theirs", true);
    // The backend learns it has lost ownership only when it processes the SelectionClear, so
    // ReadClipboard afterwards asks the new owner.
    Backend().PollInput();  // the loss of ownership
    EXPECT_EQ(Backend().ReadClipboard()[CF_TEXT], "theirs");
  }
}

TEST_F(X11Test, BitmapsCrossTheClipboardAsPng) {
  TSurface image(4, 3, 0xFF336699);
  std::vector<uint8_t> encoded = EncodePng(image);
  std::string png(encoded.begin(), encoded.end());
  Backend().WriteClipboard({{CF_BITMAP, png}});
  auto pump = [&] { Backend().PollInput(); };
  EXPECT_EQ(FetchAs(*this, Observer, ObserverAtom("image/png"), pump), png);
  std::string targets = FetchAs(*this, Observer, ObserverAtom("TARGETS"), pump);
  auto* atoms = reinterpret_cast<const long*>(targets.data());
  std::vector<long> list(atoms, atoms + targets.size() / sizeof(long));
  EXPECT_NE(std::find(list.begin(), list.end(), long(ObserverAtom("image/png"))), list.end());
  EXPECT_EQ(std::find(list.begin(), list.end(), long(ObserverAtom("UTF8_STRING"))), list.end());

  // With empty text, only image/png and TARGETS are offered, so the read must produce no CF_TEXT
  // entry.
  TOtherProgram other("", true, png);
  TClipboardData data = Backend().ReadClipboard();
  ASSERT_EQ(data.count(CF_BITMAP), 1u);
  EXPECT_EQ(DecodePng(data[CF_BITMAP], "test"), image);
  EXPECT_EQ(data.count(CF_TEXT), 0u);
}
