/*
 * Checks how free pool instances are found, first in FreeSlotSet, compared with a std::set under
 * random operations, then in PoolObject, which serves them to callers. A request takes the lowest
 * free slot, marks the instance occupied and activates it, and Dispose gives it back. The pool is
 * reached through static members, so the fixture's constructor sets it up again for each test.
 */
#include "TestWorld.h"
#include "core/FreeSlotSet.h"
#include "core/PoolObject.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <set>

namespace Orvane {
namespace {

using namespace Platform;

TEST(FreeSlotSetTest, AlwaysNamesTheLowestMemberAsASortedSetWould) {
    // Sizes that end inside a word, on a word and past one level of the tree.
    for (size_t size : {1u, 63u, 64u, 65u, 5000u, 300000u}) {
        FreeSlotSet set;
        set.Reset(size);
        std::set<size_t> reference;
        EXPECT_EQ(set.First(), FreeSlotSet::npos);
        // Seeding by size makes a failure repeat with the same steps.
        Random::Seed(static_cast<int>(size));
        for (int step = 0; step < 4000; ++step) {
            size_t slot = static_cast<size_t>(Random::Range(0, static_cast<int>(size)));
            // Range excludes its upper bound, so one draw in three erases. Erasing an absent slot
            // and inserting a present one both occur, and must leave the set as it was.
            if (Random::Range(0, 3) == 0) {
                set.Erase(slot);
                reference.erase(slot);
            } else {
                set.Insert(slot);
                reference.insert(slot);
            }
            ASSERT_EQ(set.First(), reference.empty() ? FreeSlotSet::npos : *reference.begin()) << size;
            ASSERT_EQ(set.Contains(slot), reference.count(slot) == 1);
        }
    }
}

class PoolTest : public Testing::WorldTest {
protected:
    PoolTest() { PoolObject::InitPool(); }
};

TEST_F(PoolTest, TheStockIsMadeParkedAndInactiveUnderPoolParent) {
    ASSERT_EQ(PoolObject::TemplateList().size(), 1u) << "the game pools its pickup template";
    EXPECT_EQ(PoolObject::TemplateList()[0].id, 0);
    const auto& pool = PoolObject::Pool();
    ASSERT_EQ(pool.size(), static_cast<size_t>(PoolObject::ResourcesCount));
    SceneObject* parent = PoolObject::PoolParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Name(), "PoolParent");
    for (const auto& pooled : pool) {
        ASSERT_FALSE(pooled->Occupied());
        ASSERT_FALSE(pooled->Owner().ActiveSelf());
        ASSERT_EQ(pooled->GetTransform().Parent(), &parent->GetTransform());
    }
    EXPECT_EQ(pool[0]->GetTransform().Position(), PoolObject::ParkedPosition);
}

TEST_F(PoolTest, RequestsTakeTheEarliestFreeInstanceOfTheirKind) {
    const auto& pool = PoolObject::Pool();
    glm::vec3 spot(1.f, 0.f, 2.f);
    PoolObject* a = PoolObject::GetPoolObject(0, spot);
    PoolObject* b = PoolObject::GetPoolObject(0, spot);
    PoolObject* c = PoolObject::GetPoolObject(0, spot);
    EXPECT_EQ(a, pool[0].Get());
    EXPECT_EQ(b, pool[1].Get());
    EXPECT_EQ(c, pool[2].Get());
    EXPECT_TRUE(b->Occupied());
    EXPECT_TRUE(b->Owner().ActiveSelf());
    EXPECT_EQ(b->GetTransform().Position(), spot);

    // Slot 1 is free again and lies below the unused slot 3, so it is served first; with it taken,
    // the next request moves on to 3.
    b->Dispose();
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_EQ(PoolObject::GetPoolObject(0, spot), b);
    EXPECT_EQ(PoolObject::GetPoolObject(0, spot), pool[3].Get());
    // Occupied written from outside is honoured as well.
    a->SetOccupied(false);
    // Clearing the flag alone, without Dispose, must put slot 0 back ahead of slot 4, the next one
    // never used.
    EXPECT_EQ(PoolObject::FindFree(0), a);
}

TEST_F(PoolTest, AShortageServesAnInstanceFromOutsideThePoolOnce) {
    const auto& pool = PoolObject::Pool();
    // Drains the stock in order, so the request after the loop finds no free slot and has to be
    // met from outside.
    for (int i = 0; i < PoolObject::ResourcesCount; ++i)
        ASSERT_EQ(PoolObject::GetPoolObject(0, {}), pool[i].Get());
    PoolObject* extra = PoolObject::GetPoolObject(0, {});
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->Occupied());
    EXPECT_EQ(std::count_if(pool.begin(), pool.end(), [&](const auto& p) { return p.Get() == extra; }), 0);
    // The extra instance has no slot to return to, so disposing of it does not make it available
    // to the next request.
    extra->Dispose();
    EXPECT_NE(PoolObject::GetPoolObject(0, {}), extra) << "it is never found again";

    LogCapture log;
    // The one template has id 0, so 42 names no kind: the answer is null, with one logged error.
    EXPECT_EQ(PoolObject::GetPoolObject(42, {}), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(PoolTest, ADestroyedInstanceIsNeverHandedOut) {
    const auto& pool = PoolObject::Pool();
    // The first slot would be the next choice; with its object gone, the request must pass on to
    // slot 1.
    DestroyNow(pool[0]->Owner());
    EXPECT_EQ(PoolObject::GetPoolObject(0, {}), pool[1].Get());
}

} // namespace
} // namespace Orvane
