// Templates registered by path and instantiation copying a hierarchy whole.
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/FrameDriver.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"

using namespace Engine;

namespace {

// The static counter covers all instances, including any a prototype might hold, and carries over
// between tests, so SetUp sets it back to 0.
class Wheel : public Behaviour<Wheel> {
public:
    float radius = 1.f;
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};

class Kart : public Behaviour<Kart> {
public:
    Wheel* wheel = nullptr;       // inside the hierarchy: the copy points at its own wheel
    GameObject* outside = nullptr; // outside it: the copy keeps pointing at the same object
    int speed = 0;
    bool sawWheelOnAwake = false;
    // True only if the wheel pointer already leads into this kart's own hierarchy when Awake runs;
    // a pointer still aimed at the source's wheel would have a different root.
    void Awake() override { sawWheelOnAwake = wheel && wheel->transform().Root() == transform().Root(); }
    // Only pointers into the hierarchy go through the map. outside is left alone and so keeps the
    // copied value.
    void RemapReferences(const CloneMap& map) override { map.Remap(wheel); }
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Wheel::awakened = 0;
        // The factory captures the fixture to read ground, which is why TearDown unregisters it
        // while the fixture is still alive.
        Templates::Register("Test/Kart", [this](Transform* parent) {
            GameObject* root = GameObject::Create("Kart", parent);
            root->SetLayer(11);
            GameObject* wheelObject = GameObject::Create("Wheel", &root->transform());
            wheelObject->transform().SetLocalPosition({1, 0, 0});
            auto* wheel = wheelObject->AddComponent<Wheel>();
            wheel->radius = 0.5f;
            auto* kart = root->AddComponent<Kart>();
            kart->wheel = wheel;
            kart->outside = ground;
            kart->speed = 7;
            return root;
        });
    }
    void TearDown() override { Templates::Unregister("Test/Kart"); }
    World world;
    GameObject* ground = GameObject::Create("Ground");
};

TEST_F(TemplatesTest, PrototypeNeverComesAliveAndCopiesAreWhole) {
    GameObject* holder = GameObject::Create("Scene");
    // The holder's z of 10 must reach the wheel through two levels of parents, as the wheel's own
    // local position has z 0.
    holder->transform().SetPosition({0, 0, 10});
    GameObject* a = world.InstantiateTemplate("Test/Kart", &holder->transform());
    GameObject* b = world.InstantiateTemplate("Test/Kart");
    EXPECT_EQ(Wheel::awakened, 2); // the prototype's wheel never woke

    auto* ka = a->GetComponent<Kart>();
    auto* kb = b->GetComponent<Kart>();
    ASSERT_TRUE(ka && kb);
    EXPECT_EQ(a->Layer(), 11);
    EXPECT_EQ(ka->speed, 7);
    EXPECT_NE(ka->wheel, kb->wheel);
    EXPECT_EQ(ka->wheel, a->transform().Find("Wheel")->gameObject()->GetComponent<Wheel>());
    EXPECT_FLOAT_EQ(ka->wheel->radius, 0.5f);
    EXPECT_EQ(ka->outside, ground);
    EXPECT_TRUE(ka->sawWheelOnAwake); // references are remapped before anything wakes
    EXPECT_NEAR(a->transform().Find("Wheel")->Position().z, 10.f, 1e-5f);
    // The prototype has the same name, so finding the first copy also shows that name lookup
    // passes the prototype over.
    EXPECT_EQ(GameObject::Find("Kart"), a);
}

TEST_F(TemplatesTest, InstantiatingALiveObjectCopiesItsCurrentState) {
    GameObject* a = world.InstantiateTemplate("Test/Kart");
    // These changes differ from what the factory sets (speed 7, wheel active), so a copy taken
    // from the prototype instead of the live object would fail.
    a->GetComponent<Kart>()->speed = 42;
    a->transform().Find("Wheel")->gameObject()->SetActive(false);
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    GameObject* copy = GameObject::Instantiate(*a, glm::vec3(3, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetComponent<Kart>()->speed, 42);
    EXPECT_FALSE(copy->transform().Find("Wheel")->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(copy->transform().Position().x, 3.f);
}

TEST_F(TemplatesTest, UnknownTemplateIsAClearError) {
    EXPECT_THROW(world.InstantiateTemplate("Test/Nothing"), std::runtime_error);
}

} // namespace
