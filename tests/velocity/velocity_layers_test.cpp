/*
 * Checks how velocity layers are ordered and given velocity ranges. SoftestFirst returns the
 * indices that put layers in order of strength, and PlayedPositions picks up to four of n ordered
 * layers. VelocityRangesOf divides 0 to 127 among layers already given softest first. The last
 * test feeds many marker combinations through SoftestFirst and then VelocityRangesOf, and checks
 * that the ranges cover every velocity exactly once.
 */
#include "velocity/velocity_layers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kitvane {
namespace {

// Marker and Word build a strength of each kind. kNone is a value-initialized strength, which the
// cases use for a layer that names nothing.
LayerStrength Marker(std::uint64_t number) {
    return {StrengthKind::Marker, number};
}
LayerStrength Word(std::uint64_t rank) {
    return {StrengthKind::DynamicWord, rank};
}
constexpr LayerStrength kNone{};

// Renders ranges as "start-end" pairs joined by single spaces, so an empty list renders as "".
std::string Text(const std::vector<VelocityRange>& ranges) {
    std::string text;
    for (const VelocityRange& range : ranges)
        text += (text.empty() ? "" : " ") + std::to_string(range.start) + "-" + std::to_string(range.end);
    return text;
}

TEST(SoftestFirst, OrdersOneKindAndKeepsMixedOrUnnamedLayersAsFound) {
    const struct {
        const char* what;
        std::vector<LayerStrength> layers;
        std::vector<std::size_t> order;
    } cases[] = {
        {"layer numbers listed V3, V1, V2", {Marker(3), Marker(1), Marker(2)}, {1, 2, 0}},
        {"strengths as a listing gives them", {Marker(108), Marker(24), Marker(65)}, {1, 2, 0}},
        {"0 and above 127 count as 127, equal ones in their order",
         {Marker(0), Marker(200), Marker(40), Marker(127)}, {2, 0, 1, 3}},
        {"dynamic words", {Word(6), Word(1), Word(4)}, {1, 2, 0}},
        {"a marker among dynamic words", {Word(6), Marker(1), Word(4)}, {0, 1, 2}},
        {"a layer naming nothing", {Marker(90), kNone, Marker(10)}, {0, 1, 2}},
        {"none", {}, {}},
    };
    // Each order lists original indices, softest first. For Marker(0), Marker(200), Marker(40),
    // Marker(127), index 2 comes first, and the three that count as 127 follow in input order 0,
    // 1, 3. A mix of kinds, or any unnamed layer, gives back the input order.
    for (const auto& c : cases)
        EXPECT_EQ(SoftestFirst(c.layers), c.order) << c.what;
}

TEST(PlayedPositions, AllUpToFourElseTheSoftestTheHardestAndTwoBetween) {
    // For up to four layers every index is played. Beyond that come the first, the last and two
    // between: ten layers give 0, 3, 6, 9 and twelve give 0, 4, 7, 11.
    EXPECT_EQ(PlayedPositions(0), (std::vector<std::size_t>{}));
    EXPECT_EQ(PlayedPositions(3), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(PlayedPositions(4), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(PlayedPositions(5), (std::vector<std::size_t>{0, 1, 3, 4}));
    EXPECT_EQ(PlayedPositions(6), (std::vector<std::size_t>{0, 2, 3, 5}));
    EXPECT_EQ(PlayedPositions(10), (std::vector<std::size_t>{0, 3, 6, 9}));
    EXPECT_EQ(PlayedPositions(12), (std::vector<std::size_t>{0, 4, 7, 11}));
}

TEST(VelocityRangesOf, FollowTheMarkersOrShareTheRangeEvenly) {
    const struct {
        const char* what;
        std::vector<LayerStrength> softestFirst;
        const char* ranges;
    } cases[] = {
        {"one layer", {Marker(3)}, "0-127"},
        {"two layer numbers", {Marker(1), Marker(2)}, "0-64 65-127"},
        {"three layer numbers", {Marker(1), Marker(2), Marker(3)}, "0-43 44-86 87-127"},
        {"a layer number missing", {Marker(1), Marker(2), Marker(4)}, "0-43 44-86 87-127"},
        {"four layer numbers", {Marker(1), Marker(2), Marker(3), Marker(4)}, "0-32 33-64 65-96 97-127"},
        {"V16 is still a layer number", {Marker(1), Marker(16)}, "0-64 65-127"},
        {"strengths end at their markers", {Marker(40), Marker(110)}, "0-40 41-127"},
        {"four of ten strengths", {Marker(24), Marker(65), Marker(98), Marker(127)}, "0-24 25-65 66-98 99-127"},
        {"a strength pad with a small marker", {Marker(3), Marker(40)}, "0-3 4-127"},
        {"V0 and V200 both count as 127", {Marker(0), Marker(200)}, "0-64 65-127"},
        {"equal strengths share their range", {Marker(40), Marker(90), Marker(90), Marker(127)}, "0-40 41-66 67-90 91-127"},
        {"equal strengths at the top", {Marker(98), Marker(127), Marker(0)}, "0-98 99-114 115-127"},
        {"more equal layers than velocities", {Marker(126), Marker(127), Marker(0), Marker(200)},
         "0-124 125-125 126-126 127-127"},
        {"dynamic words share evenly", {Word(1), Word(4), Word(6)}, "0-43 44-86 87-127"},
        {"layers naming nothing", {kNone, kNone}, "0-64 65-127"},
        {"a strength among unnamed layers", {Marker(90), kNone}, "0-64 65-127"},
        {"none", {}, ""},
    };
    // Markers of small sets such as 1, 2, 4 or 1, 16 share the range evenly as layer numbers. Sets
    // with larger markers end each range at its marker, so 40, 110 gives 0-40 41-127. Equal
    // strengths split their span: the two 90s in 40, 90, 90, 127 take 41-66 and 67-90. Where equal
    // layers outnumber the velocities left, the softer range gives way, so each still gets one.
    for (const auto& c : cases)
        EXPECT_EQ(Text(VelocityRangesOf(c.softestFirst)), c.ranges) << c.what;
}

// Whatever the markers, each velocity from 0 to 127 falls into exactly one range, in order.
TEST(VelocityRangesOf, EveryVelocityPlaysExactlyOneLayer) {
    // The markers cluster around 0, 16, 64 and 127, with some beyond 127, so the combinations mix
    // layer numbers, strengths and values clamped to 127.
    const std::vector<std::uint64_t> markers = {0, 1, 2, 3, 15, 16, 17, 24, 63, 64, 65, 126, 127, 128, 1000};
    for (const std::uint64_t a : markers) {
        for (const std::uint64_t b : markers) {
            for (const std::uint64_t c : markers) {
                // b appears twice, so every combination includes a pair of equal strengths.
                std::vector<LayerStrength> layers = {Marker(a), Marker(b), Marker(c), Marker(b)};
                std::vector<LayerStrength> ordered;
                // VelocityRangesOf expects its input softest first, so the layers are rearranged
                // by the indices that SoftestFirst returns.
                for (const std::size_t i : SoftestFirst(layers))
                    ordered.push_back(layers[i]);
                const std::vector<VelocityRange> ranges = VelocityRangesOf(ordered);
                ASSERT_EQ(ranges.size(), 4u);
                // next is the first velocity not yet covered. Each range must start there and must
                // not end before it starts. After the four ranges, next must be exactly 128.
                int next = 0;
                for (const VelocityRange& range : ranges) {
                    ASSERT_EQ(range.start, next) << a << " " << b << " " << c;
                    ASSERT_LE(range.start, range.end) << a << " " << b << " " << c;
                    next = range.end + 1;
                }
                ASSERT_EQ(next, 128) << a << " " << b << " " << c;
            }
        }
    }
}

}  // namespace
}  // namespace kitvane
