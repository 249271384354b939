#pragma once
// A top-level window's surface in memory shared with the X server: the
// layer paints straight into it and the server reads the pixels from
// there, so presenting copies nothing, neither into another buffer nor
// through the connection. Only for a local server with the MIT-SHM
// extension and 32-bit pixels in the surface's layout.

#include <memory>

#include "platform/gfx/geometry.h"
#include "platform/gfx/pixel_memory.h"
#include "platform/win/x11/x11_server_mapping.h"
#include "platform/win/x11/x11_shm_segment.h"

struct _XDisplay;
struct _XImage;

// The connection as the images see it: a surface may outlive it, and then
// has nothing left to detach.
struct TX11Connection {
  _XDisplay* Display = nullptr;  // null once closed
  // The extension is there and the server has taken the memory offered so far.
  bool SharesMemory = false;
  // The memory of the first large window, made while the program starts,
  // and the server's mapping of it, which outlives the thread making it.
  std::unique_ptr<TX11ServerMapping> FirstMapping;
  TX11SegmentAhead FirstSegment;
};

class TX11ShmImage {
public:
  // Null when the system has no shared memory to give. The server learns
  // of it on the first put.
  static std::shared_ptr<TX11ShmImage> Create(std::shared_ptr<TX11Connection> Connection, int Width, int Height);
  ~TX11ShmImage();

  uint32_t* Pixels() const { return FPixels; }
  TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }
  // Whether the server reads the memory already; until then a put waits
  // for it to take the memory.
  bool Attached() const { return FAttached; }
  bool Refused() const { return FRefused; }

  // Puts Area on Drawable at the same place, through an image header for
  // Visual (Xlib's Visual*) and Depth. The first put hands the memory to
  // the server and waits for its answer: false when it refused the memory
  // (nothing is put then, and never will be). Wait: returns once the
  // server has read the pixels, so that painting them again cannot tear
  // what it shows.
  bool Put(void* Visual, int Depth, unsigned long Drawable, void* Gc, const TRect& Area, bool Wait);

private:
  struct TSegment;
  TX11ShmImage(std::shared_ptr<TX11Connection> Connection, int Width, int Height, std::unique_ptr<TSegment> Segment);
  bool MakeHeader(void* Visual, int Depth);
  bool Attach(unsigned long Drawable, void* Gc, const TRect& Area);
  void PutArea(unsigned long Drawable, void* Gc, const TRect& Area);

  std::shared_ptr<TX11Connection> FConnection;
  int FWidth;
  int FHeight;
  std::unique_ptr<TSegment> FSegment;
  uint32_t* FPixels;
  _XImage* FHeader = nullptr;
  bool FAttached = false;
  bool FRefused = false;
};

// The memory a surface holds: the image it shares with the window that
// shows it, which keeps the image while the server still shows its pixels.
class TX11ShmPixels : public TPixelMemory {
public:
  explicit TX11ShmPixels(std::shared_ptr<TX11ShmImage> Image) : FImage(std::move(Image)) {}
  uint32_t* Pixels() override { return FImage->Pixels(); }
  const std::shared_ptr<TX11ShmImage>& Image() const { return FImage; }

private:
  std::shared_ptr<TX11ShmImage> FImage;
};
