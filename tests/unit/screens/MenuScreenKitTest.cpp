#include "screens/MenuScreenKit.h"

#include "JOXExtensions/JOXCommon/PixelCount.h"
#include "unit/screens/MenuScreensTest.h"

namespace {

class MenuScreenKitTest : public menutest::MenuScreensTest {};

// Layout rectangles become the host's device pixels, with y from the top;
// numbers no int can hold are clamped, not cast.
TEST_F(MenuScreenKitTest, ViewPixelsAreClampedToWholeNumbersTheHostTakes) {
    const struct {
        float x, y, width, height;
        menukit::PixelRect expected;
    } cases[] = {
        {640, 360, 200, 100, {540, 310, 200, 100}},
        {1e20f, 360, 200, 1e20f, {kMaxPixelCount, -kMaxPixelCount, 200, kMaxPixelCount}},
        {-1e20f, -1e20f, -1e20f, 100, {-kMaxPixelCount, kMaxPixelCount, -kMaxPixelCount, 100}},
    };
    for (const auto& c : cases) {
        const menukit::PixelRect rect =
            menukit::ToViewPixels(c.x, c.y, c.width, c.height, menukit::HeightScale::Vertical);
        EXPECT_EQ(rect.x, c.expected.x) << c.x;
        EXPECT_EQ(rect.y, c.expected.y) << c.x;
        EXPECT_EQ(rect.width, c.expected.width) << c.x;
        EXPECT_EQ(rect.height, c.expected.height) << c.x;
    }
    EXPECT_TRUE(logged("view x 1e+20 out of range; 16777216 taken"));
}

}  // namespace
