// What the render system hands the renderer: instanced batches by mesh and material in a bounded number of
// draw calls, each renderer's own values, only enabled renderers of active objects, in pass order; every
// particle of every system in one list and every trail in one ribbon mesh; the interface's draw list, with a
// camera or without; nothing at all for the null renderer. Also the per-world material library, property
// blocks and blob shadow placement.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "look/ParticleLooks.h"
#include "tests/engine/render/SampleArena.h"

using namespace Engine;
using Scrumble::Game::Look::ParticleLook;
using Scrumble::Game::Look::ParticleLooks;

namespace {

// Stands in for a real renderer and keeps what the render system hands over, so the tests can
// compare it with the scene they built. The fixture installs the recorder in its world; a test
// then creates objects, steps the driver and reads the recorder. BeginFrame wipes the previous
// frame's data, so a check sees the latest step alone and must come after it. The tests at the end
// do without the fixture and question shadows, materials and property blocks directly.
class RecordingRenderer final : public Renderer {
public:
    // Owns its data: the instances are copied out of the batch, and the shared pointers keep mesh
    // and material alive, so a test can inspect them after the frame has ended.
    struct Recorded {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::vector<InstanceData> instances;
    };
    void BeginFrame(const Viewport& v, const RenderView& view) override {
        batches.clear();
        particles.clear();
        // The call counters restart with each frame, so a count of 0 means no such call in this
        // frame, even if an earlier one had it.
        particleCalls = ribbonCalls = interfaceCalls = 0;
        ribbonVertices = interfaceLayers = 0;
        viewport = v;
        lastView = view;
        ++frames;
    }
    void Submit(const DrawBatch& b) override {
        batches.push_back({b.mesh, b.material, std::vector<InstanceData>(b.instances.begin(), b.instances.end())});
    }
    // Replaces the list and counts the call. A system that submitted twice would leave just the
    // second list here, and the counter is what shows it.
    void SubmitParticles(std::span<const ParticleInstance> p) override {
        ++particleCalls;
        particles.assign(p.begin(), p.end());
    }
    void SubmitRibbons(const RibbonBatch& r) override {
        ++ribbonCalls;
        ribbonVertices = r.vertices.size();
    }
    void SubmitInterface(const UiDrawList& list) override {
        ++interfaceCalls;
        interfaceLayers = list.Layers().size();
    }
    void EndFrame() override {}
    PixelBuffer ReadPixels() override { return {}; }
    RenderStats Stats() const override { return {static_cast<int>(batches.size()), 0, Instances()}; }
    int Instances() const {
        int n = 0;
        for (const Recorded& b : batches) n += static_cast<int>(b.instances.size());
        return n;
    }
    std::vector<Recorded> batches;
    std::vector<ParticleInstance> particles;
    int particleCalls = 0, ribbonCalls = 0, interfaceCalls = 0;
    std::size_t ribbonVertices = 0, interfaceLayers = 0;
    Viewport viewport;
    RenderView lastView;
    // Not reset by BeginFrame: it counts over the recorder's whole life, so 0 proves that no frame
    // was ever begun.
    int frames = 0;
};

class RenderSystemTest : public ::testing::Test {
protected:
    // Runs once all members are built, so the recorder exists here although it is declared after
    // the world.
    void SetUp() override { world.System<RenderSystem>().SetRenderer(recorder); }
    // All tiles share one mesh, so those given the same material name belong in the same batch.
    MeshRenderer* AddTile(glm::vec3 p, const char* material = "tile_sand") {
        GameObject* go = GameObject::Create("tile");
        go->transform().SetPosition(p);
        return go->AddComponent<MeshRenderer>(meshes.tile, MaterialLibrary::Current().Get(material));
    }
    // Declared first because the driver takes a reference to it; members are destroyed in reverse
    // order, so the world also outlives the driver.
    World world;
    FrameDriver driver{world};
    std::shared_ptr<RecordingRenderer> recorder = std::make_shared<RecordingRenderer>();
    SampleArena::Meshes meshes;
};

TEST_F(RenderSystemTest, AnArenaWithEightKartsComesToAFewDozenInstancedDrawCalls) {
    SampleArena::Build(meshes, 8);
    driver.Step();
    // 61 tiles + water + 8 karts of 7 parts + 8 shadows.
    EXPECT_EQ(recorder->Instances(), 61 + 1 + 8 * 7 + 8);
    // The objects come to 61 + 1 + 56 + 8 = 126 instances, so this bound fails if they are drawn
    // one by one.
    EXPECT_LE(recorder->batches.size(), 24u);
    std::set<std::pair<const Mesh*, const Material*>> keys;
    for (const auto& b : recorder->batches) {
        // insert reports false in second when the pair is already there, so a mesh and material
        // split over two batches fails here.
        EXPECT_TRUE(keys.insert({b.mesh.get(), b.material.get()}).second) << "one batch per mesh and material";
    }
    const auto tiles = std::count_if(recorder->batches.begin(), recorder->batches.end(),
                                     [&](const auto& b) { return b.mesh == meshes.tile; });
    EXPECT_EQ(tiles, 5) << "one batch per tile colour";
    EXPECT_EQ(world.System<RenderSystem>().LastBatchCount(), recorder->batches.size());
}

TEST_F(RenderSystemTest, EachInstanceCarriesItsRenderersPlacementAndValues) {
    MeshRenderer* a = AddTile({1.f, 2.f, 3.f});
    MeshRenderer* b = AddTile({-4.f, 0.f, 0.f});
    SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    // These values belong to one renderer and travel with its instance; the shared material is
    // untouched. That is why two tiles with different values still make a single batch.
    a->SetFloat("_Breaking", 0.75f);
    a->SetFloat("_ObjWorldHeight", -2.f);
    a->SetFloat("_ColVariantValue", 0.5f);
    b->SetColor("_Color", {1.f, 0.f, 0.f, 0.5f});
    driver.Step();
    ASSERT_EQ(recorder->batches.size(), 1u);
    const auto& instances = recorder->batches[0].instances;
    ASSERT_EQ(instances.size(), 2u);
    // The order of instances within a batch is not promised, so the first tile is found by its
    // position, the fourth column of its matrix. The next line takes whichever of the two is left.
    const auto& ia = instances[0].world[3] == glm::vec4(1.f, 2.f, 3.f, 1.f) ? instances[0] : instances[1];
    const auto& ib = &ia == &instances[0] ? instances[1] : instances[0];
    // Each name has a fixed slot: _Breaking in x, _ObjWorldHeight in y and _ColVariantValue in z.
    // What was never set stays 0, and an unset tint is white.
    EXPECT_EQ(ia.params, glm::vec4(0.75f, -2.f, 0.5f, 0.f));
    EXPECT_EQ(ia.tint, glm::vec4(1.f));
    EXPECT_EQ(ib.world[3], glm::vec4(-4.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(ib.params, glm::vec4(0.f));
    EXPECT_EQ(ib.tint, glm::vec4(1.f, 0.f, 0.f, 0.5f));
}

TEST_F(RenderSystemTest, OnlyEnabledRenderersOfActiveObjectsAreDrawn) {
    SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    MeshRenderer* disabled = AddTile({0.f, 0.f, 0.f});
    MeshRenderer* inactive = AddTile({2.f, 0.f, 0.f});
    MeshRenderer* destroyed = AddTile({4.f, 0.f, 0.f});
    MeshRenderer* meshless = AddTile({6.f, 0.f, 0.f});
    AddTile({8.f, 0.f, 0.f});
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    GameObject::Destroy(destroyed->gameObject());
    // Drops this renderer's own pointer; the mesh itself is still held by the fixture and drawn by
    // the other tiles.
    meshless->mesh.reset();
    driver.Step(); // the destroyed tile still draws in its last frame
    driver.Step();
    // Of the five tiles only the last, which nothing was done to, is left.
    EXPECT_EQ(recorder->Instances(), 1);
    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    driver.Step();
    // Disabling and deactivating can be undone, which brings two tiles back; the destroyed and the
    // meshless one stay out.
    EXPECT_EQ(recorder->Instances(), 3);
}

TEST_F(RenderSystemTest, BatchesArriveOpaqueThenWaterThenTransparent) {
    SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    // Created in the reverse of the expected order, shadow, water, tile, so drawing in order of
    // creation would fail.
    GameObject::Create("shadowed")->AddComponent<BlobShadow>();
    SampleArena::AddWater(meshes);
    AddTile({0.f, 0.f, 0.f});
    driver.Step();
    std::vector<ShaderKind> kinds;
    for (const auto& b : recorder->batches) kinds.push_back(b.material->shader);
    EXPECT_EQ(kinds, (std::vector<ShaderKind>{ShaderKind::Lit, ShaderKind::Water, ShaderKind::Transparent}));
}

TEST_F(RenderSystemTest, TheViewComesFromTheMainCameraTheSunAndTheScreen) {
    Camera* camera = SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.f};
    driver.Step();
    EXPECT_EQ(recorder->viewport.width, Screen::Width());
    EXPECT_EQ(recorder->lastView.clearColor, camera->backgroundColor);
    EXPECT_EQ(recorder->lastView.view, camera->ViewMatrix());
    SampleArena::AddSun();
    driver.Step();
    // A dot product above 0.5 puts a unit direction within 60 degrees of straight down.
    EXPECT_GT(glm::dot(recorder->lastView.lightDirection, glm::vec3(0.f, -1.f, 0.f)), 0.5f) << "the sun shines down";
    GameObject::Destroy(camera->gameObject());
    // Two steps: the camera goes at the end of the first, so the second is the first frame without
    // it.
    driver.Step();
    driver.Step();
    EXPECT_TRUE(recorder->batches.empty()) << "no camera: an empty frame";
}

TEST_F(RenderSystemTest, TheNullRendererGetsNoFrameAtAll) {
    // Null takes the recorder out of use, yet GetRenderer still returns a reference that can be
    // asked whether it draws.
    world.System<RenderSystem>().SetRenderer(nullptr);
    SampleArena::Build(meshes, 2);
    driver.Step();
    EXPECT_EQ(recorder->frames, 0);
    EXPECT_EQ(world.System<RenderSystem>().LastBatchCount(), 0u);
    EXPECT_FALSE(world.System<RenderSystem>().GetRenderer().DrawsAnything());
}

TEST_F(RenderSystemTest, InstantiatedCopiesDrawAlongsideTheirOriginal) {
    SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    MeshRenderer* original = AddTile({0.f, 0.f, 0.f});
    // Set before the copy is made, so the copy has to take over the property values along with the
    // mesh and material.
    original->SetFloat("_Breaking", 0.25f);
    GameObject* copy = GameObject::Instantiate(*original->gameObject());
    driver.Step();
    EXPECT_EQ(recorder->Instances(), 2);
    GameObject::Destroy(original->gameObject());
    driver.Step();
    driver.Step();
    // Has to stop the test on failure, since the next check indexes the first batch and its first
    // instance.
    ASSERT_EQ(recorder->Instances(), 1);
    EXPECT_EQ(recorder->batches[0].instances[0].params.x, 0.25f);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetFloat("_Breaking"), 0.25f);
}

TEST_F(RenderSystemTest, EveryParticleOfEverySystemArrivesInOneListAndEveryTrailInOneRibbonMesh) {
    Camera* camera = SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    std::vector<ParticleSystem*> systems;
    const ParticleLook kinds[] = {ParticleLook::Dust,  ParticleLook::Smoke,    ParticleLook::Sparks, ParticleLook::Splash,
                                  ParticleLook::Burst, ParticleLook::Confetti, ParticleLook::Flames};
    // Fourteen systems over seven looks, so each look occurs twice. The positions spread over x
    // from -7 to 6 and z from 0 to 2, which gives the particles different depths to sort by.
    for (int i = 0; i < 14; ++i) {
        GameObject* go = GameObject::Create("effect");
        go->transform().SetPosition({static_cast<float>(i) - 7.f, 1.f, static_cast<float>(i % 3)});
        auto* system = go->AddComponent<ParticleSystem>(ParticleLooks::Of(kinds[i % 7]));
        system->Emit(5);
        systems.push_back(system);
    }
    // One system is switched off by its own flag, the other through its object; both must be left
    // out of the list.
    systems[0]->SetEnabled(false);
    systems[1]->gameObject()->SetActive(false);
    std::vector<TrailRenderer*> trails;
    for (int i = 0; i < 3; ++i) {
        auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
        // A long life, so that the points sampled at time 0 do not age out before the frame is
        // drawn.
        trail->time = 100.f;
        for (int p = 0; p < 4; ++p) trail->Sample({static_cast<float>(i), 0.f, static_cast<float>(p)}, 0.0);
        trails.push_back(trail);
    }
    trails[2]->SetEnabled(false);
    driver.Step();

    // Summed after the step from what the systems now hold, rather than taken as 12 * 5, so the
    // expectation follows any change in the counts during the frame.
    std::size_t expected = 0;
    for (const ParticleSystem* s : systems) expected += s->IsActiveAndEnabled() ? s->ParticleCount() : 0;
    EXPECT_EQ(recorder->particleCalls, 1) << "one list, whatever the number of systems";
    EXPECT_EQ(recorder->particles.size(), expected);
    const glm::vec3 eye = camera->transform().Position(), forward = camera->transform().Forward();
    // Depth is the distance from the eye along the view direction. Comparing each neighbouring
    // pair proves the order across systems; equal depths may come in either order.
    for (std::size_t i = 1; i < recorder->particles.size(); ++i) {
        EXPECT_GE(glm::dot(recorder->particles[i - 1].position - eye, forward),
                  glm::dot(recorder->particles[i].position - eye, forward))
            << "farthest first";
    }
    EXPECT_EQ(recorder->ribbonCalls, 1);
    EXPECT_EQ(recorder->ribbonVertices, 2u * (trails[0]->PointCount() + trails[1]->PointCount()))
        << "the two enabled trails, two vertices per point";

    // Nothing to draw: no call at all.
    for (ParticleSystem* s : systems) s->Clear();
    // Emptied but still enabled: it is the lack of points, not a disabled component, that must
    // suppress the call.
    for (TrailRenderer* t : trails) t->Clear();
    driver.Step();
    EXPECT_EQ(recorder->particleCalls, 0);
    EXPECT_EQ(recorder->ribbonCalls, 0);
}

// Walks one scene through a series of changes. The state carries over from row to row, so the
// order of the rows matters: each undoes the change before it or builds on it.
TEST_F(RenderSystemTest, EffectsAreDrawnWhileEnabledAndNeverAfterTheirObjectIsGone) {
    SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    auto* smoke = GameObject::Create("smoke")->AddComponent<ParticleSystem>(ParticleLooks::Of(ParticleLook::Smoke));
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>(ParticleLooks::Of(ParticleLook::Sparks));
    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    trail->time = 100.f;
    // One row: the change to make, then the particles and ribbon calls expected in the next frame.
    // With 3 smoke and 4 spark particles the total is 7, or 4 without smoke and 3 without sparks.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t particles;
        int ribbonCalls;
    };
    const std::vector<Step> steps{
        {"all enabled", [] {}, 7, 1},
        {"smoke's object inactive", [&] { smoke->gameObject()->SetActive(false); }, 4, 1},
        {"back again", [&] { smoke->gameObject()->SetActive(true); }, 7, 1},
        {"trail disabled", [&] { trail->SetEnabled(false); }, 7, 0},
        {"trail enabled again", [&] { trail->SetEnabled(true); }, 7, 1},
        {"sparks destroyed", [&] {
             GameObject::Destroy(sparks->gameObject());
             // The table's lambdas capture by reference, so the loop below sees this null and no
             // longer touches the destroyed component.
             sparks = nullptr;
             driver.Step(); // destruction happens at the end of a frame
         }, 3, 1},
    };
    for (const Step& step : steps) {
        step.change();
        // Clearing before emitting gives an exact count each round, whatever is left from the last
        // one. Smoke is refilled even while its object is inactive, so the frame must skip
        // particles that do exist.
        smoke->Clear();
        smoke->Emit(3);
        if (sparks) {
            sparks->Clear();
            sparks->Emit(4);
        }
        // Sampled in each round, also while the trail is disabled, so a missing ribbon call comes
        // from the flag and not from a trail without points.
        for (int p = 0; p < 3; ++p) trail->Sample({0.f, 0.f, static_cast<float>(p)}, 0.0);
        driver.Step();
        EXPECT_EQ(recorder->particles.size(), step.particles) << step.what;
        EXPECT_EQ(recorder->ribbonCalls, step.ribbonCalls) << step.what;
    }
}

TEST_F(RenderSystemTest, TheInterfaceIsSubmittedEveryFrameWithACameraOrWithout) {
    driver.Step();
    EXPECT_EQ(recorder->interfaceCalls, 0) << "no canvas, no interface";
    GameObject* hud = GameObject::Create("hud");
    hud->AddComponent<Canvas>();
    GameObject::Create("image", &hud->transform())->AddComponent<Image>();
    driver.Step();
    EXPECT_EQ(recorder->interfaceCalls, 1) << "a menu without a camera still shows";
    // Without a camera the frame is still begun, but its view is marked as having no scene, so the
    // interface is all there is to draw.
    EXPECT_FALSE(recorder->lastView.scene);
    SampleArena::AddCamera({0.f, 10.f, -5.f}, {0.f, 0.f, 0.f}, 50.f);
    driver.Step();
    EXPECT_EQ(recorder->interfaceCalls, 1);
    // The one canvas gives one layer.
    EXPECT_EQ(recorder->interfaceLayers, 1u);
    EXPECT_TRUE(recorder->lastView.scene);
}

// Calls ComputePlacement directly, so neither a renderer nor a frame is needed.
TEST(RenderBlobShadowTest, PlacementFollowsTheGroundBelowAndFadesWithHeight) {
    // Must come before the object: GameObject::Create is given no world, so one has to exist
    // already.
    World world;
    GameObject* go = GameObject::Create("kart");
    auto* shadow = go->AddComponent<BlobShadow>();
    shadow->radius = 1.f;
    shadow->maxDistance = 4.f;
    // One height to try, with the source of the ground. An empty ground has two meanings: without
    // a provider it is unused, and with one it is the provider's answer that nothing lies below.
    struct Case {
        float height;
        std::optional<float> ground; // from a provider; nullopt: no ground below
        bool useProvider;
        bool visible;
    };
    const std::vector<Case> cases{
        {0.f, std::nullopt, false, true},   // on the field's ground height
        {2.f, std::nullopt, false, true},   // in the air
        {4.5f, std::nullopt, false, false}, // beyond reach
        {1.5f, 1.f, true, true},            // provider says the ground is at 1
        {1.5f, std::nullopt, true, false},  // provider: over the water
    };
    for (const Case& c : cases) {
        go->transform().SetPosition({3.f, c.height, -2.f});
        // Cleared for each case, so a provider set by the case before does not leak into one that
        // wants the fixed ground height.
        shadow->groundProvider = nullptr;
        if (c.useProvider) shadow->groundProvider = [g = c.ground](glm::vec3) { return g; };
        const auto placement = shadow->ComputePlacement();
        // Stops the test on a mismatch, because the lines below read the placement.
        ASSERT_EQ(placement.has_value(), c.visible) << "height " << c.height;
        if (!placement) continue;
        // Reading the case's ground is sound here: the provider case without one expects no shadow
        // and has already left the loop.
        const float ground = c.useProvider ? *c.ground : shadow->groundHeight;
        EXPECT_FLOAT_EQ(placement->center.y, ground + shadow->lift);
        EXPECT_FLOAT_EQ(placement->center.x, 3.f);
        EXPECT_FLOAT_EQ(placement->center.z, -2.f);
    }
    shadow->groundProvider = nullptr;
    // Both heights, 0 and 2, are within the reach of 4, so the two placements exist and can be
    // compared for fading.
    go->transform().SetPosition({0.f, 0.f, 0.f});
    const auto low = shadow->ComputePlacement();
    go->transform().SetPosition({0.f, 2.f, 0.f});
    const auto high = shadow->ComputePlacement();
    ASSERT_TRUE(low && high);
    EXPECT_LT(high->radius, low->radius);
    EXPECT_LT(high->opacity, low->opacity);
    // An ellipse along the object's forward axis on the ground, whatever its pitch.
    go->transform().SetRotation(EulerToQuat({30.f, 90.f, 0.f}));
    // Yaw 90 turns forward to +x. With the pitch of 30 left in, its x would be cos 30 = 0.866; a
    // result of 1 with y at 0 shows that the direction was flattened onto the ground and brought
    // back to unit length.
    const auto turned = shadow->ComputePlacement();
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->forward.x, 1.f, 1e-4f);
    EXPECT_NEAR(turned->forward.y, 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(turned->length, turned->radius * shadow->stretch);
    // The system-wide provider stands in when the shadow has none of its own.
    const auto fromSystem = shadow->ComputePlacement([](glm::vec3) { return std::optional<float>(1.5f); });
    ASSERT_TRUE(fromSystem);
    // The object is still at height 2, so ground at 1.5 is within reach. The shadow's own provider
    // was set to null above, which leaves the one passed in to decide.
    EXPECT_FLOAT_EQ(fromSystem->center.y, 1.5f + shadow->lift);
}

// Edits a stock material and adds a new one in the first world, then looks for both from the
// second.
TEST(RenderMaterialLibraryTest, EachWorldHasItsOwnLibrary) {
    World first;
    MaterialLibrary::Current().Get("skin_red")->baseColor = glm::vec4(0.f);
    MaterialLibrary::Current().Add(std::make_shared<Material>("custom"));
    // Created while the first world is still alive: from here Current answers with the newer
    // world's library, so neither the edited colour nor the added material may show up.
    World second;
    EXPECT_NE(MaterialLibrary::Current().Get("skin_red")->baseColor, glm::vec4(0.f));
    EXPECT_EQ(MaterialLibrary::Current().Find("custom"), nullptr);
}

TEST(RenderPropertyBlockTest, ShaderValuesArePackedAsTheyAreSetAndOthersAreKept) {
    PropertyBlock block;
    EXPECT_EQ(block.ShaderParams(), glm::vec4(0.f));
    // Set out of slot order on purpose: the value must land in z because of its name, not in x
    // because it came first.
    block.SetFloat(PropertyBlock::kColVariantValue, -0.5f);
    block.SetFloat(PropertyBlock::kBreaking, 0.2f);
    // A second value under the same name replaces the first, so x ends as 0.9 and not 0.2.
    block.SetFloat(PropertyBlock::kBreaking, 0.9f);
    block.SetFloat("_Custom", 7.f);
    block.SetColor(PropertyBlock::kColor, {0.5f, 0.5f, 1.f, 1.f});
    EXPECT_EQ(block.ShaderParams(), glm::vec4(0.9f, 0.f, -0.5f, 0.f));
    EXPECT_EQ(block.Tint(), glm::vec4(0.5f, 0.5f, 1.f, 1.f));
    // A name without a shader slot can be read back but leaves the packed values alone; a name
    // never set returns the fallback passed in.
    EXPECT_EQ(block.GetFloat("_Custom"), 7.f);
    EXPECT_EQ(block.GetFloat("_Missing", 3.f), 3.f);
    block.Clear();
    EXPECT_TRUE(block.Empty());
    EXPECT_EQ(block.ShaderParams(), glm::vec4(0.f));
    // Clearing returns the tint to white rather than to zero, which is also what a renderer
    // without a colour of its own sends.
    EXPECT_EQ(block.Tint(), glm::vec4(1.f));
}

} // namespace
