#include "VosselCore/Base/UUID.h"

#include <gtest/gtest.h>

using namespace vossel;

TEST(UUID, WritesUpperCaseThirtySixCharacters)
{
    const QUuid id = *parseUUID(u"0f8e1a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b");
    EXPECT_EQ(uuidText(id), "0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B");
    const QString fresh = uuidText(newUUID());
    EXPECT_EQ(fresh.size(), 36);
    EXPECT_EQ(fresh, fresh.toUpper());
}

TEST(UUID, ParsesEitherCaseAndNothingElse)
{
    EXPECT_EQ(parseUUID(u"0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B"), parseUUID(u"0f8e1a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b"));
    EXPECT_TRUE(parseUUID(u"00000000-0000-0000-0000-000000000000").has_value());
    for (const char16_t *bad : {u"", u"{0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B}", u"0F8E1A2B3C4D4E5F8A9B0C1D2E3F4A5B",
                                u" 0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B", u"0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5",
                                u"0F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5G", u"0F8E1A2B_3C4D-4E5F-8A9B-0C1D2E3F4A5B"})
        EXPECT_FALSE(parseUUID(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}
