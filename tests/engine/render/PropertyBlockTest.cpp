// PropertyBlock: values by name, the packed shader values, and blocks that are cleared and
// assigned over one another (they reuse their storage) holding exactly the values last given.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/PropertyBlock.h"

using Engine::PropertyBlock;

namespace {

// Goes through SetFloat for each pair in list order, so a block made here is in the same state as
// one filled by hand.
PropertyBlock Of(std::initializer_list<std::pair<const char*, float>> values) {
    PropertyBlock b;
    for (const auto& [name, value] : values) b.SetFloat(name, value);
    return b;
}

// Each case assigns a source over a target with different contents, to show that nothing of the
// target survives. In the second case the target's _Custom of 1 and _Other of 4 must be gone,
// leaving just the breaking value.
TEST(PropertyBlockTest, AssignedBlocksHoldExactlyTheSourcesValues) {
    struct Case {
        const char* what;
        PropertyBlock target;
        PropertyBlock source;
    };
    Case cases[] = {
        {"into an empty block", PropertyBlock(), Of({{PropertyBlock::kBreaking, 0.5f}, {"_Custom", 2.f}})},
        {"a smaller over a larger", Of({{PropertyBlock::kColVariantValue, 0.3f}, {"_Custom", 1.f}, {"_Other", 4.f}}),
         Of({{PropertyBlock::kBreaking, 0.5f}})},
        {"a larger over a smaller", Of({{"_Other", 4.f}}),
         Of({{PropertyBlock::kColVariantValue, -0.2f}, {PropertyBlock::kObjWorldHeight, 1.5f}, {"_Custom", 2.f}})},
        {"an empty one over a full one", Of({{PropertyBlock::kBreaking, 1.f}}), PropertyBlock()},
    };
    // Holds names from both sides of the cases, plus a colour name that none of them sets, so
    // leftovers and lost values both show up.
    const char* names[] = {PropertyBlock::kBreaking, PropertyBlock::kObjWorldHeight, PropertyBlock::kColVariantValue,
                           PropertyBlock::kColor, "_Custom", "_Other"};
    for (Case& c : cases) {
        c.target = c.source;
        EXPECT_EQ(c.target.Empty(), c.source.Empty()) << c.what;
        EXPECT_EQ(c.target.ShaderParams(), c.source.ShaderParams()) << c.what;
        EXPECT_EQ(c.target.Tint(), c.source.Tint()) << c.what;
        for (const char* name : names) {
            EXPECT_EQ(c.target.Has(name), c.source.Has(name)) << c.what << ": " << name;
            // The fallback of -9 is not a value used in any case, so a name present on one side
            // only cannot compare equal by chance.
            EXPECT_EQ(c.target.GetFloat(name, -9.f), c.source.GetFloat(name, -9.f)) << c.what << ": " << name;
        }
    }
}

TEST(PropertyBlockTest, ClearedBlocksForgetEveryValueAndTakeNewOnes) {
    PropertyBlock b = Of({{PropertyBlock::kBreaking, 0.7f}, {"_Custom", 3.f}});
    b.SetColor(PropertyBlock::kColor, {1.f, 0.f, 0.f, 0.5f});
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_FALSE(b.Has("_Custom"));
    EXPECT_EQ(b.ShaderParams(), glm::vec4(0.f));
    // The cleared tint is white rather than zero, the neutral factor for a colour that multiplies.
    EXPECT_EQ(b.Tint(), glm::vec4(1.f));

    b.SetFloat("_Other", 2.f);
    EXPECT_TRUE(b.Has("_Other"));
    // Storing a new value after Clear must not bring an old name back along with the reused
    // storage.
    EXPECT_FALSE(b.Has(PropertyBlock::kBreaking));
    EXPECT_FLOAT_EQ(b.GetFloat("_Other"), 2.f);

    // A moved-from block is empty and usable.
    PropertyBlock moved = std::move(b);
    EXPECT_TRUE(moved.Has("_Other"));
    EXPECT_TRUE(b.Empty()); // NOLINT(bugprone-use-after-move): a valid, empty block is promised
    // Writing to the moved-from block shows that its packed values still follow what is set:
    // breaking lands in x.
    b.SetFloat(PropertyBlock::kBreaking, 0.25f);
    EXPECT_FLOAT_EQ(b.ShaderParams().x, 0.25f);
}

} // namespace
