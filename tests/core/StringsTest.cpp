#include "core/Strings.h"

#include <gtest/gtest.h>

TEST(FormatString, FollowsMicrosoftConventions)
{
    std::wstring out;
    FormatString(out, L"[%s]", L"wide text");
    EXPECT_EQ(out, L"[wide text]");
    FormatString(out, L"%I64i", 5000000000LL);
    EXPECT_EQ(out, L"5000000000");
}
