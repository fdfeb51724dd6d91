// The game's materials: every skin tellable apart without its hue, the shared surfaces present in every
// world, and an unknown name named in the error.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/MaterialLibrary.h"
#include "look/GameMaterials.h"

using namespace Engine;
using Scrumble::Game::Look::GameMaterials;

namespace {

// Looks materials up through MaterialLibrary::Current() while a World is alive, comparing the
// skins with each other and probing both present and absent names. The starting set is static
// state that outlives a single world, so the second test sets it before it makes each of its
// worlds.
TEST(GameMaterialsTest, SkinsAreTellableApartWithoutHueAndUnknownNamesAreNamedInTheError) {
    World world;
    auto& library = MaterialLibrary::Current();
    const auto& skins = GameMaterials::SkinNames();
    ASSERT_EQ(skins.size(), 8u);
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Starting at i + 1 compares each pair once, 28 pairs for 8 skins.
        for (std::size_t j = i + 1; j < skins.size(); ++j) {
            const auto a = library.Get(skins[i]);
            const auto b = library.Get(skins[j]);
            // A difference in one of these three is enough to tell two skins apart.
            const bool sameLook = a->pattern == b->pattern && a->secondaryColor == b->secondaryColor &&
                                  a->patternScale == b->patternScale;
            EXPECT_FALSE(sameLook) << skins[i] << " and " << skins[j] << " differ only in hue";
        }
    }
    for (const char* name : {"water", "blob_shadow", "bunzo", "wheel", "bumper", "tile_sand"}) {
        EXPECT_NE(library.Find(name), nullptr) << name;
    }
    try {
        library.Get("skin_mauve");
        // Reached only if Get returns for the unknown name.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("skin_mauve"), std::string::npos);
    }
}

TEST(GameMaterialsTest, AWorldStartsEmptyWithoutAStartingSetAndFullWithIt) {
    MaterialLibrary::SetStartingSet(nullptr);
    {
        // The inner block ends this world before the full one is made.
        World bare;
        EXPECT_EQ(MaterialLibrary::Current().Find("skin_red"), nullptr);
    }
    // Stays installed after the test, for worlds made later in this process.
    MaterialLibrary::SetStartingSet(&GameMaterials::AddTo);
    World game;
    EXPECT_NE(MaterialLibrary::Current().Find("skin_red"), nullptr);
}

} // namespace
