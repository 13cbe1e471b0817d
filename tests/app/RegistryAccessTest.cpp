/*
 * Checks how CRegistryAccess opens keys, reads text values and reports failures, against a store
 * the fixture fills with known content. Its calls answer with a bool and leave the details in
 * public members, so the tests look at the result code, type, size and handle afterwards.
 * RegOpenKeyCount tells separately how many keys are still open.
 */
#include "app/RegistryAccess.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Software\\Kimmwerk\\Probe");

class RegistryAccessTest : public ::testing::Test
{
protected:
    RegistryAccessTest() : m_store(std::make_shared<CRegistryStore>())
    {
        m_store->SetString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Vierzehn"),
                           QStringLiteral("abcdefghijklmn"));
        // The numbers in the names count the terminating zero: 198 characters take 199 bytes and
        // 199 characters take 200, which puts the two values on either side of the reading limit.
        m_store->SetString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Lang199"), QString(198, u'x'));
        m_store->SetString(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Lang200"), QString(199, u'x'));
        m_store->AddKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Gesperrt"), false);
        SetRegistryStore(m_store);
    }
    ~RegistryAccessTest() override { SetRegistryStore(nullptr); }

    std::shared_ptr<CRegistryStore> m_store;
};

} // namespace

TEST_F(RegistryAccessTest, KeyExistsOpensAndClosesAtOnceOrRecordsTheError)
{
    CRegistryAccess registry(HKEY_LOCAL_MACHINE);
    // A mark unlike ERROR_SUCCESS, so that a successful call writing its code here would be
    // noticed.
    registry.m_lLastResult = 77;
    EXPECT_TRUE(registry.KeyExists(HKEY_LOCAL_MACHINE, kKey));
    EXPECT_EQ(registry.m_hKey, nullptr) << "no key is held afterwards";
    EXPECT_EQ(RegOpenKeyCount(), 0);
    EXPECT_EQ(registry.m_lLastResult, 77) << "success records nothing";

    EXPECT_FALSE(registry.KeyExists(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Fehlt")));
    EXPECT_EQ(registry.m_lLastResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.m_dwLastType, 0u);
    EXPECT_EQ(registry.m_dwLastSize, 0u);

    EXPECT_FALSE(registry.KeyExists(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Gesperrt")))
        << "keys are opened with full access";
    EXPECT_EQ(registry.m_lLastResult, ERROR_ACCESS_DENIED);
}

TEST_F(RegistryAccessTest, ReadStringGivesTheTextAndItsSizeWithTheZero)
{
    CRegistryAccess registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, kKey));
    EXPECT_EQ(registry.m_strPath, kKey);
    QString text;
    ASSERT_TRUE(registry.ReadString(QStringLiteral("Vierzehn"), text));
    EXPECT_EQ(text, QStringLiteral("abcdefghijklmn"));
    // 14 characters and the terminating zero.
    EXPECT_EQ(registry.m_dwLastSize, 15u);
    EXPECT_EQ(registry.m_dwLastType, REG_SZ);
    EXPECT_EQ(registry.m_lLastResult, ERROR_SUCCESS);

    ASSERT_TRUE(registry.ReadString(QStringLiteral("Lang199"), text));
    EXPECT_EQ(text.size(), 198);
}

TEST_F(RegistryAccessTest, ReadStringOfTwoHundredBytesFailsAndLeavesTheTextAlone)
{
    CRegistryAccess registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, kKey));
    QString text = QStringLiteral("vorher");
    // 199 characters and the zero need 200 bytes, one more than the longest value that can be
    // read. The caller's text must survive the failure.
    EXPECT_FALSE(registry.ReadString(QStringLiteral("Lang200"), text));
    EXPECT_EQ(registry.m_lLastResult, ERROR_MORE_DATA);
    EXPECT_EQ(text, QStringLiteral("vorher"));

    EXPECT_FALSE(registry.ReadString(QStringLiteral("Fehlt"), text));
    EXPECT_EQ(registry.m_lLastResult, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, QStringLiteral("vorher"));
}

TEST_F(RegistryAccessTest, CloseTwiceClosesOnceAndDestructionClosesTheRest)
{
    {
        CRegistryAccess registry(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, kKey));
        EXPECT_EQ(RegOpenKeyCount(), 1);
        registry.Close();
        EXPECT_EQ(RegOpenKeyCount(), 0);
        // The key is already released here, so this call must leave the count at 0 and not close
        // anything a second time.
        registry.Close();
        EXPECT_EQ(RegOpenKeyCount(), 0);
        EXPECT_EQ(registry.m_hKey, nullptr);
    }
    {
        // The inner block ends the object's life without a Close, so the count after it tests the
        // destructor alone.
        CRegistryAccess registry(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, kKey));
    }
    EXPECT_EQ(RegOpenKeyCount(), 0) << "the destructor closes the key it holds";
}
