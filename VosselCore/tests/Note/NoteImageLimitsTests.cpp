#include "NoteTestSupport.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Note/NoteImageStoreError.h"

#include <gtest/gtest.h>
#include <functional>

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteImageAttachment validImage()
{
    return NoteImageAttachment{newUUID(), QStringLiteral("photo.jpg"), QStringLiteral("public.jpeg"), 640, 480, 1024};
}

} // namespace

TEST(NoteImageLimits, AttachmentRules)
{
    QString long1024;
    for (int i = 0; i < 100; ++i)
        long1024 += QString::fromUtf16(u"a\u0301\u0301\u0301\u0301\u0301"); // 1 character, 11 bytes
    struct Case
    {
        const char *name;
        std::function<void(NoteImageAttachment &)> change;
        bool valid;
    };
    const std::vector<Case> cases{
        {"160 characters", [](auto &a) { a.filename = QString(160, QLatin1Char('n')); }, true},
        {"161 characters", [](auto &a) { a.filename = QString(161, QLatin1Char('n')); }, false},
        {"160 four-byte characters", [](auto &a) { a.filename = QString::fromUtf16(u"\U0001F600").repeated(160); }, true},
        {"few characters over 1024 bytes", [&](auto &a) { a.filename = long1024; }, false},
        {"empty", [](auto &a) { a.filename.clear(); }, false},
        {"spaces only", [](auto &a) { a.filename = QStringLiteral("   "); }, false},
        {"spaces around", [](auto &a) { a.filename = QStringLiteral("  a.png  "); }, true},
        {"trailing line break", [](auto &a) { a.filename = QStringLiteral("a.png\n"); }, false},
        {"joiner", [](auto &a) { a.filename = QString::fromUtf16(u"a\u200Db"); }, false},
        {"png", [](auto &a) { a.typeIdentifier = QStringLiteral("public.png"); }, true},
        {"capitals", [](auto &a) { a.typeIdentifier = QStringLiteral("PUBLIC.JPEG"); }, false},
        {"shortened", [](auto &a) { a.typeIdentifier = QStringLiteral("public.jpg"); }, false},
        {"80 megapixels", [](auto &a) { a.pixelWidth = 20000, a.pixelHeight = 4000; }, true},
        {"20000 square", [](auto &a) { a.pixelWidth = 20000, a.pixelHeight = 20000; }, false},
        {"zero width", [](auto &a) { a.pixelWidth = 0; }, false},
        {"wider than 20000", [](auto &a) { a.pixelWidth = 20001, a.pixelHeight = 1; }, false},
        {"max bytes", [](auto &a) { a.byteCount = 20971520; }, true},
        {"over bytes", [](auto &a) { a.byteCount = 20971521; }, false},
        {"zero bytes", [](auto &a) { a.byteCount = 0; }, false},
    };
    for (const Case &c : cases) {
        NoteImageAttachment a = validImage();
        c.change(a);
        EXPECT_EQ(NoteImageLimits::isValid(a), c.valid) << c.name;
    }
}

TEST(NoteImageLimits, ListRule)
{
    std::vector<NoteImageAttachment> list;
    NoteImageLimits::validateAttachments(list);
    for (int i = 0; i < 12; ++i)
        list.push_back(validImage());
    NoteImageLimits::validateAttachments(list);
    list.push_back(validImage());
    EXPECT_THROW(NoteImageLimits::validateAttachments(list), NoteImageStoreError);

    NoteImageAttachment first = validImage();
    NoteImageAttachment twin = validImage();
    twin.id = first.id;
    twin.filename = QStringLiteral("other.png");
    try {
        NoteImageLimits::validateAttachments({first, twin});
        FAIL();
    } catch (const NoteImageStoreError &e) {
        EXPECT_EQ(e.code(), NoteImageStoreError::Case::invalidAttachment);
    }
}

TEST(NoteImageAttachment, JSONRequiresAllKeysButNotLimits)
{
    NoteImageAttachment a = validImage();
    a.byteCount = 999999999;
    EXPECT_EQ(keysOf(a.toJson()), QStringLiteral("id,filename,typeIdentifier,pixelWidth,pixelHeight,byteCount"));
    const NoteImageAttachment decoded = NoteImageAttachment::fromJson(objectOf(a.toJson()));
    EXPECT_EQ(decoded, a);
    EXPECT_FALSE(NoteImageLimits::isValid(decoded));

    QJsonObject o = objectOf(a.toJson());
    o.remove(QStringLiteral("byteCount"));
    EXPECT_THROW(NoteImageAttachment::fromJson(o), JsonError);
    o.insert(QStringLiteral("byteCount"), 1.5);
    EXPECT_THROW(NoteImageAttachment::fromJson(o), JsonError);
}

TEST(NoteImageStoreError, DescriptionsAreKoreanWithoutTranslations)
{
    CoreStrings::overrideTable(QHash<QString, QString>{});
    EXPECT_EQ(NoteImageStoreError(NoteImageStoreError::Case::missingNote).errorDescription(),
              QString::fromUtf16(u"이미지를 추가할 메모를 찾지 못했어요."));
    EXPECT_EQ(NoteImageStoreError(NoteImageStoreError::Case::invalidAttachment).userText(),
              QString::fromUtf16(u"이미지 정보나 크기가 올바르지 않아 저장하지 못했어요."));
    CoreStrings::overrideTable(std::nullopt);
}
