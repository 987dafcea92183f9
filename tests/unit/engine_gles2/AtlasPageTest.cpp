#include <gtest/gtest.h>

#include "engine/backend/gles2/AtlasPage.h"

namespace engine {
namespace {

TEST(AtlasPage, PlacesShelfByShelfUntilFullAndStartsAfreshWhenEmptied) {
    AtlasPage page(100);
    int x = -1, y = -1;
    ASSERT_TRUE(page.place(60, 40, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(page.place(40, 30, x, y)) << "beside it on the same shelf";
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 0);
    ASSERT_TRUE(page.place(30, 20, x, y)) << "too low for the first shelf: a new one";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 40);
    EXPECT_FALSE(page.place(10, 50, x, y)) << "no room below";
    EXPECT_FALSE(page.place(101, 1, x, y));
    EXPECT_FALSE(page.place(0, 10, x, y));

    page.release();
    page.release();
    EXPECT_FALSE(page.unused());
    EXPECT_FALSE(page.place(100, 100, x, y)) << "space comes back only with the last picture";
    page.release();
    EXPECT_TRUE(page.unused());
    ASSERT_TRUE(page.place(100, 100, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace engine
