#include <gtest/gtest.h>

#include "core/stats/base_text.h"

namespace zanpo::stats {
namespace {

TEST(BaseText, AppendsTwoLineBreaksAndFiltersOnlyWhenAsked) {
  EXPECT_EQ(formBaseText("", false), "\r\n\r\n");
  EXPECT_EQ(formBaseText("", true), "\r\n\r\n");
  EXPECT_EQ(formBaseText("【06】", false), "【06】\r\n\r\n");
  EXPECT_EQ(formBaseText("【06】", true), "\r\n\r\n");
  EXPECT_EQ(formBaseText("05 (06", true), "05 (06\r\n\r\n");
  EXPECT_EQ(formBaseText("\xE3(x)\x80\x90", true), "\uFFFD\uFFFD\uFFFD\r\n\r\n");
}

}  // namespace
}  // namespace zanpo::stats
