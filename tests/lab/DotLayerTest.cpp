#include "lab/present/DotLayer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Two dots laid over each other: the picture holds what GL's blending of the second over the
// first gives, premultiplied, with the share of the background they hide as its alpha.
TEST(DotLayer, OverlappingDotsCompositeInOrderAndTheBoxCutsThem)
{
    DotLayer layer;
    layer.clear(0, 0, 20, 10);
    layer.add(5.5f, 5.5f, 1.0f, 0.0f, 0.0f, 0.8f);  // pixels 4..6 in both directions
    layer.add(6.5f, 5.5f, 0.0f, 0.0f, 1.0f, 0.5f);  // 5..7 across, over two of the first's columns
    layer.add(19.2f, 9.2f, 0.0f, 1.0f, 0.0f, 1.0f);  // corner: 18..20 and 8..10, cut to 18..19, 8..9
    const DotLayer::Picture p = layer.picture();
    ASSERT_EQ(p.left, 4);
    ASSERT_EQ(p.bottom, 4);
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 6);
    auto at = [&](int x, int y) { return &p.rgba[static_cast<size_t>(((y - p.bottom) * p.width + x - p.left) * 4)]; };

    const unsigned char* first = at(4, 5);
    EXPECT_EQ(first[0], 204);  // 0.8 of red
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(first[3], 204);
    const unsigned char* both = at(5, 5);
    EXPECT_EQ(both[0], 102);  // 0.5 of the blue over 0.8 of red: 0.4 red, 0.5 blue, 0.9 hidden
    EXPECT_EQ(both[2], 128);
    EXPECT_EQ(both[3], 230);
    EXPECT_EQ(at(7, 6)[2], 128);
    EXPECT_EQ(at(8, 6)[3], 0) << "beyond the dots";
    EXPECT_EQ(at(4, 7)[3], 0) << "above the dots";
    EXPECT_EQ(at(19, 9)[1], 255);
    EXPECT_EQ(at(19, 9)[3], 255);
}

TEST(DotLayer, DotsOutsideTheBoxOrNowhereLeaveNoPicture)
{
    DotLayer layer;
    layer.clear(100, 100, 50, 50);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float outside[][2] = {{98.0f, 120.0f}, {152.0f, 120.0f}, {120.0f, 98.0f}, {120.0f, 152.0f},
                                {nan, 120.0f}, {120.0f, inf}, {-1e30f, 120.0f}, {1e9f, 1e9f}};
    for (const auto& xy : outside)
        layer.add(xy[0], xy[1], 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(layer.picture().width, 0);
    EXPECT_TRUE(layer.picture().rgba.empty());

    layer.add(99.0f, 120.5f, 1.0f, 1.0f, 1.0f, 1.0f);  // columns 98..100: only 100 is in
    EXPECT_EQ(layer.picture().left, 100);
    EXPECT_EQ(layer.picture().width, 1);
    layer.clear(100, 100, 50, 50);
    EXPECT_EQ(layer.picture().width, 0) << "cleared";
}

}  // namespace
