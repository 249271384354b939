/*
 * Tests cursors loaded by name from registered .cur resources. From a file with several images,
 * the loader takes the one nearest the system cursor size, 32 in the first test, together with
 * that image's hot spot. A second load of the same name returns the same handle. Resources that
 * are icons, truncated, empty or have a hot spot outside the picture raise EInvalidGraphic, and
 * its message names the resource path. The helpers build marked images and register their encoded
 * bytes under "cursors/NAME.cur".
 */
#include "platform/win/resource_cursor.h"

#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "platform/gfx/ico_codec.h"
#include "platform/win/cursor.h"
#include "win_fixture.h"

using ResourceCursorTest = WinTest;

namespace {

TIconImage CursorImage(int Size, TPoint HotSpot) {
  TIconImage image{TSurface(Size, Size, 0), 32, HotSpot};
  // A single opaque pixel at the hot spot carries the image size in its low byte, so a test can
  // tell which image was chosen. Size 32 gives 0xFF000020.
  image.Pixels.SetPixel(HotSpot.X, HotSpot.Y, 0xFF000000 | uint32_t(Size));
  return image;
}

// Resource bytes must outlive the program's resource table.
void AddResource(const std::string& Name, std::vector<uint8_t> Bytes) {
  // When the outer vector reallocates, it moves the inner vectors, and moving a vector keeps its
  // heap buffer. Pointers that were already registered therefore stay valid.
  static std::vector<std::vector<uint8_t>> kept;
  kept.push_back(std::move(Bytes));
  RegisterResource(Name.c_str(), kept.back().data(), kept.back().size());
}

}  // namespace

TEST_F(ResourceCursorTest, ACursorLoadsByNameWithTheHotSpotOfTheImageNearestTheSystemSize) {
  AddResource("cursors/TESTDRAG.cur",
              EncodeIco({CursorImage(16, {1, 2}), CursorImage(32, {5, 9}), CursorImage(48, {7, 7})}, TIcoType::Cursor));
  HCURSOR cursor = LoadResourceCursor("TESTDRAG");
  ASSERT_NE(cursor, nullptr);
  // Loading the same name again returns the first handle.
  EXPECT_EQ(LoadResourceCursor("TESTDRAG"), cursor);
  const TCursorShape* shape = FindCursorShape(cursor);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->HotSpot, (TPoint{5, 9}));
  EXPECT_EQ(shape->Image.Width(), 32);
  EXPECT_EQ(shape->Image.Pixel(5, 9), 0xFF000020u);
  SetCursor(cursor);
  EXPECT_EQ(GetCursor(), cursor);
  EXPECT_EQ(LoadResourceCursor("NOSUCHCURSOR"), nullptr);
}

// Bad input: resources that are not cursor files, or whose hot spot lies
// outside the picture, are refused naming the resource.
TEST_F(ResourceCursorTest, DamagedCursorFilesAreRefused) {
  std::vector<uint8_t> hotSpotOutside = EncodeIco({CursorImage(16, {1, 2})}, TIcoType::Cursor);
  hotSpotOutside[10] = 16;  // the entry's hot spot x
  std::vector<uint8_t> cut = EncodeIco({CursorImage(16, {1, 2})}, TIcoType::Cursor);
  // Removing the last 20 bytes truncates the file.
  cut.resize(cut.size() - 20);
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"TESTICON", EncodeIco({CursorImage(16, {0, 0})}, TIcoType::Icon)},
      {"TESTHOTSPOT", hotSpotOutside},
      {"TESTCUT", cut},
      {"TESTEMPTY", {}},
  };
  for (const auto& [name, bytes] : cases) {
    AddResource("cursors/" + std::string(name) + ".cur", bytes);
    try {
      LoadResourceCursor(name);
      // Reaching this line means the damaged file loaded. Only an EInvalidGraphic naming the
      // resource's path is accepted.
      ADD_FAILURE() << name;
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find("cursors/" + std::string(name) + ".cur"), std::string::npos) << e.Message();
    }
  }
}
