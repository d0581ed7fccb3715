#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldFixture.h"

using namespace Orvane::Platform;
using Orvane::Platform::Testing::ContactRecorder;
using Orvane::Platform::Testing::PhysicsWorldTest;
using Events = std::vector<std::string>;

class ContactTest : public PhysicsWorldTest {
public:
    void SetUp() override {
        zone = &Box("zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
        zoneLog = &zone->Owner().AddComponent<ContactRecorder>();
        // The mover's collider sits on a child; its body and its listener are on the root.
        mover = &Object("mover", {-5.f, 0.f, 0.f}).AddComponent<Rigidbody>();
        mover->isKinematic = true;
        SceneObject& part = engine.CreateObject("part", &mover->GetTransform());
        part.AddComponent<SphereCollider>().SetRadius(0.5f);
        moverLog = &mover->Owner().AddComponent<ContactRecorder>();
    }
    void MoveTo(const glm::vec3& p) {
        mover->MovePosition(p);
        Steps();
    }
    SceneObject& Part() { return mover->GetTransform().GetChild(0).Owner(); }

    BoxCollider* zone = nullptr;
    ContactRecorder* zoneLog = nullptr;
    Rigidbody* mover = nullptr;
    ContactRecorder* moverLog = nullptr;
};

TEST_F(ContactTest, EnterAndLeaveReachBothSidesOncePerVisit) {
    MoveTo({-1.4f, 0.f, 0.f}); // touching the zone's face
    MoveTo({0.f, 0.f, 0.f});
    MoveTo({0.5f, 0.f, 0.f});
    EXPECT_EQ(zoneLog->events, Events{"enter part"});
    EXPECT_EQ(moverLog->events, Events{"enter zone"});
    MoveTo({1.6f, 0.f, 0.f});
    EXPECT_EQ(zoneLog->events, (Events{"enter part", "leave part"}));
    EXPECT_EQ(moverLog->events, (Events{"enter zone", "leave zone"}));
    EXPECT_EQ(zoneLog->inside, 0);
}

TEST_F(ContactTest, LeavingTheWorldWhileInsideTellsTheSideStillActive) {
    struct Case {
        const char* name;
        void (*leave)(ContactTest&);
        void (*back)(ContactTest&);
        int moverInside;
    };
    const Case cases[] = {
        // The whole mover goes: only the zone hears of it.
        {"mover deactivated", [](ContactTest& t) { t.mover->Owner().SetActive(false); },
         [](ContactTest& t) { t.mover->Owner().SetActive(true); }, 1},
        {"part deactivated", [](ContactTest& t) { t.Part().SetActive(false); },
         [](ContactTest& t) { t.Part().SetActive(true); }, 0},
        // A disabled collider leaves its own object active, so both sides count it out.
        {"zone collider disabled", [](ContactTest& t) { t.zone->SetEnabled(false); },
         [](ContactTest& t) { t.zone->SetEnabled(true); }, 0},
    };
    for (const auto& c : cases) {
        MoveTo({0.f, 0.f, 0.f});
        ASSERT_EQ(zoneLog->inside, 1) << c.name;
        ASSERT_EQ(moverLog->inside, 1) << c.name;
        c.leave(*this);
        EXPECT_EQ(zoneLog->inside, 0) << c.name;
        EXPECT_EQ(moverLog->inside, c.moverInside) << c.name;
        Steps(2);
        EXPECT_EQ(zoneLog->inside, 0) << c.name;
        // Coming back inside is a new visit.
        c.back(*this);
        moverLog->inside = 0;
        Steps();
        EXPECT_EQ(zoneLog->inside, 1) << c.name;
        EXPECT_EQ(moverLog->inside, 1) << c.name;
        MoveTo({-5.f, 0.f, 0.f});
        EXPECT_EQ(zoneLog->inside, 0) << c.name;
        EXPECT_EQ(moverLog->inside, 0) << c.name;
    }
}

TEST_F(ContactTest, DestroyingTheOneInsideEndsTheContact) {
    MoveTo({0.f, 0.f, 0.f});
    engine.Destroy(mover->Owner());
    Steps(2);
    EXPECT_EQ(zoneLog->events, (Events{"enter part", "leave part"}));
}

TEST_F(ContactTest, ACallbackThatDisablesItsTriggerLeavesCountsTrue) {
    // Pickups switch their trigger off when collected, from inside the enter hook.
    struct Collect : Component {
        void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
    };
    zone->Owner().AddComponent<Collect>();
    MoveTo({0.f, 0.f, 0.f});
    // The zone switched itself off before the mover heard of it: the mover never entered.
    EXPECT_TRUE(moverLog->events.empty());
    EXPECT_EQ(zoneLog->inside, 0);
    Steps(3);
    EXPECT_EQ(moverLog->inside, 0);
}

TEST_F(ContactTest, IgnoredPairsAndStillCollidersMeetNobody) {
    Physics::IgnoreCollision(*zone, *Part().GetComponent<Collider>());
    MoveTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(zoneLog->events.empty());
    // Lifting the ignore makes them meet on the next step.
    Physics::IgnoreCollision(*zone, *Part().GetComponent<Collider>(), false);
    Steps();
    EXPECT_EQ(zoneLog->events, Events{"enter part"});
    // Ignoring a pair that touches ends its contact.
    Physics::IgnoreCollision(*zone, *Part().GetComponent<Collider>());
    Steps();
    EXPECT_EQ(zoneLog->inside, 0);

    // Neither side has a body: nothing moves them into each other, so they never report.
    MoveTo({-5.f, 0.f, 0.f});
    auto& still = Sphere("still", {0.f, 0.f, 0.f}, 0.5f);
    auto& stillLog = still.Owner().AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_TRUE(stillLog.events.empty());
}

TEST_F(ContactTest, SolidPairsWithABodyReportOneCollisionPerTouch) {
    auto& wall = Box("wall", {0.f, 5.f, 0.f}, {4.f, 1.f, 4.f});
    auto& wallLog = wall.Owner().AddComponent<ContactRecorder>();
    MoveTo({0.f, 5.f, 0.f}); // kinematic: goes into the wall and stays there
    Steps(3);
    EXPECT_EQ(wallLog.events, Events{"hit part"});
    EXPECT_EQ(moverLog->events, Events{"hit wall"});
    MoveTo({0.f, 10.f, 0.f});
    MoveTo({0.f, 5.f, 0.f});
    EXPECT_EQ(wallLog.events, (Events{"hit part", "hit part"}));
}

TEST_F(ContactTest, ACollidersPairsFollowTheBodyThatCarriesIt) {
    auto& still = Sphere("still", {0.f, 0.f, 0.f}, 0.5f);
    Steps();
    EXPECT_TRUE(zoneLog->events.empty());
    // Given a body, a collider that stood still inside the zone enters it; without one it leaves.
    auto& body = still.Owner().AddComponent<Rigidbody>();
    body.isKinematic = true;
    Steps();
    EXPECT_EQ(zoneLog->events, Events{"enter still"});
    body.SetEnabled(false);
    Steps();
    EXPECT_EQ(zoneLog->events, (Events{"enter still", "leave still"}));

    // Two bodies meet once, each hearing of the other.
    auto& stillLog = still.Owner().AddComponent<ContactRecorder>();
    body.SetEnabled(true);
    MoveTo({0.5f, 0.f, 0.f});
    EXPECT_EQ(moverLog->events, (Events{"enter zone", "hit still"}));
    EXPECT_EQ(stillLog.events, (Events{"enter zone", "hit part"}));
    EXPECT_EQ(zoneLog->inside, 2);
}

// A row of zones crossed by a mover two at a time: in each step contacts begin, go on and end
// together, and every zone still hears one enter and one leave, in the order they happen.
TEST_F(ContactTest, ContactsBeginningGoingOnAndEndingInOneStepEachReportOnce) {
    std::vector<ContactRecorder*> row;
    for (int i = 0; i < 5; ++i) {
        BoxCollider& box =
            Box("row" + std::to_string(i), {10.f + static_cast<float>(i), 0.f, 0.f}, glm::vec3(1.f), true);
        row.push_back(&box.Owner().AddComponent<ContactRecorder>());
    }
    for (float x = 8.f; x <= 16.f; x += 0.25f)
        MoveTo({x, 0.f, 0.f});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row[static_cast<size_t>(i)]->events, (Events{"enter part", "leave part"})) << "zone " << i;
    Events expected;
    for (int i = 0; i < 5; ++i)
        expected.push_back("enter row" + std::to_string(i));
    Events entered;
    for (const std::string& e : moverLog->events)
        if (e.rfind("enter row", 0) == 0) entered.push_back(e);
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(moverLog->events.size(), 10u);
    EXPECT_EQ(moverLog->inside, 0);
}
