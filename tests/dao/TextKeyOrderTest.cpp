#include "dao/TextKeyOrder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

void Add(CTextKeyOrder& order, qint64 nKey, const char* text)
{
    if (text == nullptr)
        order.Add(nKey, nullptr, 0);
    else
        order.Add(nKey, reinterpret_cast<const unsigned char*>(text), std::string(text).size());
}

// Keys given out of order still come ordered by text, then by key: Bär after Bar, "BAR" and "bar" tie
// and go by their keys, NULL first.
TEST(TextKeyOrderTest, RowsOrderByTextThenKeyWhateverOrderTheyCameIn)
{
    CTextKeyOrder order;
    Add(order, 7, "Bär");
    Add(order, 3, "bar");
    Add(order, 9, nullptr);
    Add(order, 1, "BAR");
    Add(order, 5, "Apfel");
    Add(order, 2, "");
    EXPECT_EQ(order.Keys(false), (std::vector<qint64>{9, 2, 5, 1, 3, 7}));
    EXPECT_EQ(order.Keys(true), (std::vector<qint64>{7, 3, 1, 5, 2, 9}));
    EXPECT_TRUE(CTextKeyOrder().Keys(false).empty());
}

} // namespace
