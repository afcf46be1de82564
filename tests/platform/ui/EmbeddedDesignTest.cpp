// A design embedded at build time is registered under its root element's class, whatever the
// comments before the root name.
#include <gtest/gtest.h>

#include "platform/rtl/Resources.h"

KEEP_DESIGN(commentedroot);

namespace {

TEST(EmbeddedDesign, RegisteredUnderItsRootElementNotANameInAComment) {
    const TResource* design = FindResource("TCommentedRoot");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->File, "commentedroot.xml");
    EXPECT_TRUE(design->Data.starts_with("<?xml version=\"1.0\""));
    EXPECT_TRUE(design->Data.ends_with("ClientHeight=\"100\"/>\n"));
    EXPECT_EQ(FindResource("TOld"), nullptr);
    EXPECT_EQ(FindResource("TOlder"), nullptr);
}

}  // namespace
