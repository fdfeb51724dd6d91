// The skinnable label and the skin asset: letter case, styles applied in order, strict loading.
#include "tests/ui/UiFixture.h"

#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"
#include "engine/ui/Text.h"
#include "ui/widgets/FlexibleUIText.h"

namespace UiTesting {
namespace {

using UITools::FlexibleUIText;
using UITools::TextModifier;

// Tests the label against skins built in memory, and the skin asset against the shipped JSON.
// Style makes the entries for the former.
class FlexibleUITextTest : public TestSupport::GameTest {
protected:
    // Fills in kind, size and colour only. Modifier, outline and best fit keep their defaults, and
    // a test sets those it needs on the returned copy.
    static FlexibleUIData::FlexibleTextData Style(FlexibleUIData::TEXT_TYPES type, int size, glm::vec4 color) {
        FlexibleUIData::FlexibleTextData s;
        s.type = type;
        s.fontSize = size;
        s.color = color;
        return s;
    }
};

TEST_F(FlexibleUITextTest, ModifyTextChangesTheLetterCaseAndLeavesEmptyTextsAlone) {
    struct Case {
        const char* in;
        TextModifier modifier;
        const char* out;
    };
    // The last row shows the limit of the case change: "Ñ" stays as it is when lowered, so
    // accented letters pass through unchanged and only the plain ones are converted.
    const Case cases[] = {
        {"Play", TextModifier::ToUppercase, "PLAY"},      {"Play", TextModifier::ToLowercase, "play"},
        {"Play", TextModifier::None, "Play"},             {"", TextModifier::ToUppercase, ""},
        {"Go! 3", TextModifier::ToUppercase, "GO! 3"},    {"Ñandú", TextModifier::ToLowercase, "Ñandú"},
    };
    for (const Case& c : cases) EXPECT_EQ(FlexibleUIText::ModifyText(c.in, c.modifier), c.out) << c.in;
}

// Two Title styles surround a Body style. The Title label takes 90 and then 110, so the later one
// wins, while the Body size of 20 is never seen. The capitals survive the second style because the
// modifier rewrites the text itself, whereas the outline is set anew by each style and ends up
// off.
TEST_F(FlexibleUITextTest, EveryStyleOfTheLabelsKindAppliesInOrderAndTheLabelsChoicesAreKept) {
    auto skin = std::make_shared<FlexibleUIData>();
    const glm::vec4 red(1.f, 0.f, 0.f, 1.f), blue(0.f, 0.f, 1.f, 1.f);
    auto first = Style(FlexibleUIData::TEXT_TYPES::Title, 90, red);
    first.modifier = TextModifier::ToUppercase;
    first.hasOutline = true;
    first.outlineMaterial.width = 9.f;
    skin->flexibleUIText.push_back(first);
    skin->flexibleUIText.push_back(Style(FlexibleUIData::TEXT_TYPES::Body, 20, blue)); // another kind
    auto last = Style(FlexibleUIData::TEXT_TYPES::Title, 110, blue);
    last.hasBestFit = true;
    skin->flexibleUIText.push_back(last);

    Engine::GameObject* go = Engine::GameObject::Create("Label");
    auto* text = go->AddComponent<Engine::Text>();
    text->text = "You win";
    // Differs from both Title sizes, so the checks can tell a limit that was kept (40) from one
    // taken from the style (110).
    text->bestFitMaxSize = 40;
    auto* label = go->AddComponent<FlexibleUIText>();
    label->textTypes = FlexibleUIData::TEXT_TYPES::Title;
    // The style's colour must then be ignored, and the text stays white as it was created.
    label->changeColor = false;
    label->ApplySkin(skin);
    EXPECT_EQ(label->TextLabel(), text); // found on its own object
    EXPECT_EQ(text->text, "YOU WIN");
    EXPECT_EQ(text->fontSize, 110);
    EXPECT_TRUE(text->bestFit);
    EXPECT_FALSE(text->outline); // the later style has none
    EXPECT_EQ(text->color, glm::vec4(1.f)); // the label keeps its colour
    EXPECT_EQ(text->bestFitMaxSize, 40);

    // Applying the same skin again with both choices on takes the blue of the last Title style,
    // and its font size of 110 becomes the best-fit limit.
    label->changeColor = true;
    label->changeMaxSize = true;
    label->ApplySkin(skin);
    EXPECT_EQ(text->color, blue);
    EXPECT_EQ(text->bestFitMaxSize, 110);

    label->textTypes = FlexibleUIData::TEXT_TYPES::None;
    // A size that no style uses, so any styling of a label of kind None would overwrite it
    // visibly.
    text->fontSize = 12;
    label->ApplySkin(skin);
    EXPECT_EQ(text->fontSize, 12);
}

TEST_F(FlexibleUITextTest, TheShippedSkinLoadsAndABadFieldStopsWithItsName) {
    const FlexibleUIData skin = FlexibleUIData::Load();
    EXPECT_EQ(skin.flexibleUIText.size(), 4u);
    // An assertion, not an expectation, because the next line indexes into the list and must not
    // run on an empty one.
    ASSERT_EQ(skin.flexibleUIButtons.size(), 2u);
    EXPECT_EQ(skin.flexibleUIButtons[0].buttonProperties.size(), 4u);

    nlohmann::ordered_json json = Engine::Assets::LoadJson("FlexibleUIData");
    // Spoils one field deep inside otherwise valid data. Indexes count from zero: this is the
    // third mode of the second button style, and the error must name exactly that path.
    json["flexibleUIButtons"][1]["buttonProperties"][2]["buttonMode"] = "Sideways";
    try {
        FlexibleUIData::Read(Engine::AssetReader("FlexibleUIData.json", json));
        // Reached only if Read does not throw; FAIL then ends the test.
        FAIL() << "an unknown mode was accepted";
    } catch (const Engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("flexibleUIButtons[1].buttonProperties[2].buttonMode"), std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace UiTesting
