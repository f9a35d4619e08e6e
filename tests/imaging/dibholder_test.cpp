// The owner of a picture: one release per picture, moves hand it on, shares
// keep it alive until the last holder lets go.
#include "imaging/dibholder.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// A picture with one extra holder besides `keeper`, so that releasing the
// extra holder can be seen in the share count without freeing the pixels.
DibImage sharedFrom(const DibImage &keeper)
{
    return dibShare(keeper);
}

} // namespace

TEST(DibHolder, ReleasesExactlyOnceWhenItGoesAway)
{
    DibImage keeper;
    ASSERT_EQ(newdib(keeper, 4, 3, 24), 1);
    {
        const DibHolder holder(sharedFrom(keeper));
        EXPECT_EQ(dibShareCount(keeper), 1);
        EXPECT_EQ(holder->Bits, keeper.Bits);
    }
    EXPECT_EQ(dibShareCount(keeper), 0);
    // The keeper is the only holder left: it still reads its pixels.
    setpixel(keeper, 1, 1, 0x123456);
    EXPECT_EQ(getpixel(keeper, 1, 1), 0x123456);
    deldib(keeper);
}

TEST(DibHolder, MovesHandThePictureOnAndAssignmentReleasesTheOldOne)
{
    DibImage first, second;
    ASSERT_EQ(newdib(first, 2, 2, 24), 1);
    ASSERT_EQ(newdib(second, 2, 2, 8), 1);
    DibHolder a(sharedFrom(first));
    DibHolder moved(std::move(a));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(moved->Bits, first.Bits);
    EXPECT_EQ(dibShareCount(first), 1);

    DibHolder b(sharedFrom(second));
    moved = std::move(b);   // lets go of the first picture, takes the second
    EXPECT_EQ(dibShareCount(first), 0);
    EXPECT_EQ(dibShareCount(second), 1);
    EXPECT_EQ(moved->Bits, second.Bits);
    EXPECT_TRUE(b.isEmpty());

    DibHolder &same = moved;
    moved = std::move(same);   // a self-move keeps the picture
    EXPECT_EQ(moved->Bits, second.Bits);

    moved.reset();
    EXPECT_EQ(dibShareCount(second), 0);
    deldib(first);
    deldib(second);
}

TEST(DibHolder, SharesFillAndHandOver)
{
    DibHolder owner;
    ASSERT_EQ(newdib(owner.fill(), 5, 5, 24), 1);
    {
        const DibHolder other = owner.share();
        EXPECT_EQ(dibShareCount(owner), 1);
        EXPECT_EQ(other->Bits, owner->Bits);
    }
    EXPECT_EQ(dibShareCount(owner), 0);

    // Filling again lets go of what was held before; releasing hands it over.
    const DibHolder keep = owner.share();
    ASSERT_EQ(newdib(owner.fill(), 1, 1, 24), 1);
    EXPECT_EQ(dibShareCount(keep), 0);
    EXPECT_NE(owner->Bits, keep->Bits);
    DibImage handed = owner.release();
    EXPECT_TRUE(owner.isEmpty());
    EXPECT_FALSE(handed.isEmpty());
    deldib(handed);
}
