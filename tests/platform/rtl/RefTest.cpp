/*
 * Checks the two stages in which a reference-counted object ends: Destroy, run by DisposeOf or
 * failing that by the last release, and the destructor, run when the last reference goes. A probe
 * class writes both stages to a shared log, emptied before each test, so that their exact order
 * can be compared. The final test turns to class descriptors, which are told apart by identity and
 * not by name.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Class.h"
#include "platform/rtl/Object.h"

namespace {

// Records the order in which objects are destroyed and whether their memory is gone.
std::vector<std::string> GLog;

class TProbe : public TObject {
    DECLARE_CLASS()
public:
    explicit TProbe(std::string name = "probe") : FName(std::move(name)) {}
    ~TProbe() override { GLog.push_back("free " + FName); }

protected:
    void Destroy() override {
        GLog.push_back("destroy " + FName);
        TObject::Destroy();
    }

private:
    std::string FName;
};
const TClass TProbe::ClassInfo{"TProbe", &TObject::ClassInfo, &NewObject<TProbe>};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { GLog.clear(); }
};

TEST_F(RefTest, DisposeOfDestroysAtOnceAndMemoryGoesWithTheLastReference) {
    Ref<TProbe> a(new TProbe("a"));
    Ref<TProbe> b = a;
    a->DisposeOf();
    EXPECT_EQ(GLog, (std::vector<std::string>{"destroy a"}));
    EXPECT_TRUE(b->Disposed());
    a->DisposeOf();  // a second time does nothing
    EXPECT_EQ(GLog.size(), 1u);
    // The other reference still holds the object, so nothing is freed yet.
    a = nullptr;
    EXPECT_EQ(GLog.size(), 1u);
    b = nullptr;
    EXPECT_EQ(GLog, (std::vector<std::string>{"destroy a", "free a"}));
}

TEST_F(RefTest, LastReleaseWithoutDisposeDestroysThenFrees) {
    // Compared with a starting count, so objects already alive elsewhere do not matter.
    std::size_t before = TObject::LiveCount();
    {
        Ref<TProbe> a(new TProbe("a"));
        EXPECT_EQ(TObject::LiveCount(), before + 1);
    }
    EXPECT_EQ(GLog, (std::vector<std::string>{"destroy a", "free a"}));
    EXPECT_EQ(TObject::LiveCount(), before);
}

TEST_F(RefTest, DisposeOfIgnoresEmptyReferences) {
    Ref<TProbe> empty;
    DisposeOf(empty);
    EXPECT_TRUE(GLog.empty());
}

TEST_F(RefTest, ClassNamesComeFromTheDescriptorAndMayRepeat) {
    // Needs no factory, as nothing is created from it.
    static const TClass other{"TProbe", &TObject::ClassInfo, nullptr};
    Ref<TProbe> a(new TProbe);
    EXPECT_EQ(a->ClassName(), "TProbe");
    EXPECT_EQ(other.Name(), a->ClassName());
    EXPECT_NE(&other, &a->ClassType());
    EXPECT_TRUE(a->InheritsFrom(TObject::ClassInfo));
    EXPECT_FALSE(a->InheritsFrom(other));
}

}  // namespace
