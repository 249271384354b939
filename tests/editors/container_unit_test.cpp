// The editors' process-wide objects live from their units' start-up to the
// finalisation, and a second start-up makes them again.

#include <gtest/gtest.h>

#include "editors/framework/editor_class.h"
#include "editors/framework/edit_style.h"
#include "editors/framework/drawing.h"
#include "platform/core/units.h"
#include "platform/gfx/dc.h"

TEST(EditorsUnits, SharedObjectsLiveFromStartUpToFinalisation) {
  ASSERT_TRUE(UnitInitialized("qvUtils"));
  ASSERT_TRUE(UnitInitialized("qvCntner"));
  EXPECT_NE(DefaultEditStyleController(), nullptr);
  EXPECT_NE(EditShadowBrush(), nullptr);
  HBRUSH checkerboard = CheckerboardBrush();
  ASSERT_NE(checkerboard, nullptr);

  FinalizeUnits();
  EXPECT_EQ(DefaultEditStyleController(), nullptr);
  EXPECT_EQ(EditShadowBrush(), nullptr);
  EXPECT_EQ(CheckerboardBrush(), nullptr);
  EXPECT_FALSE(DeleteObject(checkerboard)) << "the finalisation deleted it";

  InitializeUnits();
  EXPECT_NE(DefaultEditStyleController(), nullptr);
  EXPECT_NE(CheckerboardBrush(), nullptr);
}
