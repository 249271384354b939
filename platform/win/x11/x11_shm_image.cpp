#include "platform/win/x11/x11_shm_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>

#include "platform/win/x11/x11_error_trap.h"
#include "platform/win/x11/x11_round_trips.h"

struct TX11ShmImage::TSegment {
  XShmSegmentInfo Info{};
};

std::shared_ptr<TX11ShmImage> TX11ShmImage::Create(std::shared_ptr<TX11Connection> Connection, int Width,
                                                   int Height) {
  const std::size_t bytes = std::size_t(Width) * Height * 4;
  std::optional<TX11ShmSegment> memory = Connection->FirstSegment.Take(bytes);
  if (!memory) memory = MakeShmSegment(bytes);
  if (!memory->Address) return nullptr;
  auto segment = std::make_unique<TSegment>();
  segment->Info.shmid = memory->Id;
  segment->Info.shmaddr = memory->Address;
  segment->Info.readOnly = False;
  return std::shared_ptr<TX11ShmImage>(new TX11ShmImage(std::move(Connection), Width, Height, std::move(segment)));
}

TX11ShmImage::TX11ShmImage(std::shared_ptr<TX11Connection> Connection, int Width, int Height,
                           std::unique_ptr<TSegment> Segment)
    : FConnection(std::move(Connection)), FWidth(Width), FHeight(Height), FSegment(std::move(Segment)),
      FPixels(reinterpret_cast<uint32_t*>(FSegment->Info.shmaddr)) {}

// The server detaches in the order of requests, after the puts before it:
// nothing need wait.
TX11ShmImage::~TX11ShmImage() {
  if (FAttached && FConnection->Display) XShmDetach(FConnection->Display, &FSegment->Info);
  if (FHeader) XDestroyImage(FHeader);
  shmdt(FSegment->Info.shmaddr);
}

bool TX11ShmImage::Put(void* Visual, int Depth, unsigned long Drawable, void* Gc, const TRect& Area, bool Wait) {
  if (FRefused || !FConnection->Display) return false;
  if (!FHeader && !MakeHeader(Visual, Depth)) return false;
  if (!FAttached) return Attach(Drawable, Gc, Area);
  PutArea(Drawable, Gc, Area);
  if (Wait) SyncWithServer(FConnection->Display);
  return true;
}

// The header describes the memory as the server takes it: rows of 32-bit
// pixels with no padding, the surface's own layout.
bool TX11ShmImage::MakeHeader(void* Visual, int Depth) {
  FHeader = XShmCreateImage(FConnection->Display, static_cast<::Visual*>(Visual), unsigned(Depth), ZPixmap,
                            FSegment->Info.shmaddr, &FSegment->Info, unsigned(FWidth), unsigned(FHeight));
  if (FHeader && FHeader->bits_per_pixel == 32 && FHeader->bytes_per_line == FWidth * 4) return true;
  FRefused = true;
  return false;
}

// The memory handed over and the first pixels put, with one wait for both.
bool TX11ShmImage::Attach(unsigned long Drawable, void* Gc, const TRect& Area) {
  Display* display = FConnection->Display;
  TX11ErrorTrap trap(display);
  XShmAttach(display, &FSegment->Info);
  PutArea(Drawable, Gc, Area);
  if (!trap.Failed()) return FAttached = true;
  // A refused attach makes one more harmless error here.
  XShmDetach(display, &FSegment->Info);
  FRefused = true;
  return false;
}

void TX11ShmImage::PutArea(unsigned long Drawable, void* Gc, const TRect& Area) {
  XShmPutImage(FConnection->Display, Drawable, static_cast<GC>(Gc), FHeader, Area.Left, Area.Top, Area.Left,
               Area.Top, unsigned(Area.Width()), unsigned(Area.Height()), False);
}
