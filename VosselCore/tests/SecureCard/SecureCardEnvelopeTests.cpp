#include "VosselCore/Base/UUID.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/SecureCard/SecureCardEnvelope.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <functional>

using namespace vossel;

namespace {

using Case = SecureCardError::Case;

std::optional<Case> errorOf(const std::function<void()> &check)
{
    try {
        check();
    } catch (const SecureCardError &e) {
        return e.code();
    }
    return std::nullopt;
}

SecureCardAttachmentAsset asset(std::int64_t byteCount = 28)
{
    return SecureCardAttachmentAsset{newUUID(), byteCount, QString(64, QLatin1Char('a'))};
}

SecureCardEnvelope envelope(std::int64_t version, qsizetype sealed,
                            std::optional<std::vector<SecureCardAttachmentAsset>> assets = std::nullopt)
{
    return SecureCardEnvelope{version, newUUID(), QByteArray(sealed, 's'), std::move(assets)};
}

QJsonObject objectOf(const Json &json)
{
    return QJsonDocument::fromJson(json.serialize()).object();
}

Note secureMemo()
{
    Note note;
    note.id = newUUID();
    note.title = QStringLiteral("bank");
    note.canvasID = newUUID();
    note.secureCard = envelope(2, 28);
    return note;
}

NoteTagPolicy manual(std::vector<QString> tags)
{
    NoteTagPolicy policy;
    policy.manualTags = std::move(tags);
    return policy;
}

} // namespace

TEST(SecureCardEnvelope, ValidateTable)
{
    const std::vector<SecureCardAttachmentAsset> none;
    struct Row
    {
        const char *name;
        SecureCardEnvelope envelope;
        std::optional<Case> error;
    };
    const std::vector<Row> rows{
        {"version 0", envelope(0, 10, none), Case::unsupportedVersion},
        {"version 4", envelope(4, 28), Case::unsupportedVersion},
        {"v3 without assets", envelope(3, 28), Case::invalidEnvelope},
        {"v3 empty assets", envelope(3, 28, none), std::nullopt},
        {"v1 empty assets", envelope(1, 28, none), Case::invalidEnvelope},
        {"v2 empty assets", envelope(2, 28, none), Case::invalidEnvelope},
        {"v1 27 bytes", envelope(1, 27), Case::invalidEnvelope},
        {"v1 28 bytes", envelope(1, 28), std::nullopt},
        {"v1 max", envelope(1, 65564), std::nullopt},
        {"v1 over", envelope(1, 65565), Case::invalidEnvelope},
        {"v2 max", envelope(2, 458780), std::nullopt},
        {"v2 over", envelope(2, 458781), Case::invalidEnvelope},
        {"v3 max", envelope(3, 458780, none), std::nullopt},
        {"v3 27", envelope(3, 27, none), Case::invalidEnvelope},
        {"v3 bad asset", envelope(3, 28, std::vector{asset(27)}), Case::attachmentTooLargeOrInvalid},
    };
    for (const Row &r : rows)
        EXPECT_EQ(errorOf([&] { r.envelope.validate(); }), r.error) << r.name;
}

TEST(SecureCardAttachmentAsset, ListRules)
{
    const auto listError = [](const std::vector<SecureCardAttachmentAsset> &list) {
        return errorOf([&] { SecureCardAttachmentAsset::validate(list); });
    };
    EXPECT_EQ(listError({}), std::nullopt);
    EXPECT_EQ(listError({asset(28)}), std::nullopt);
    EXPECT_EQ(listError({asset(52428828)}), std::nullopt);
    EXPECT_EQ(listError({asset(52428829)}), Case::attachmentTooLargeOrInvalid);
    std::vector<SecureCardAttachmentAsset> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(asset());
    EXPECT_EQ(listError(twelve), std::nullopt);
    twelve.push_back(asset());
    EXPECT_EQ(listError(twelve), Case::attachmentTooLargeOrInvalid);

    SecureCardAttachmentAsset a = asset(), b = asset();
    b.id = a.id;
    EXPECT_EQ(listError({a, b}), Case::attachmentTooLargeOrInvalid);

    const std::int64_t fifty = 52428800 + 28;
    EXPECT_EQ(listError({asset(fifty), asset(fifty), asset(fifty)}), Case::attachmentTooLargeOrInvalid);
    EXPECT_EQ(listError({asset(fifty), asset(fifty)}), std::nullopt);

    SecureCardAttachmentAsset upper = asset();
    upper.sha256 = QString(64, QLatin1Char('A'));
    EXPECT_EQ(listError({upper}), Case::attachmentTooLargeOrInvalid);
    upper.sha256 = QString(63, QLatin1Char('a'));
    EXPECT_EQ(listError({upper}), Case::attachmentTooLargeOrInvalid);
    upper.sha256 = QString(65, QLatin1Char('a'));
    EXPECT_EQ(listError({upper}), Case::attachmentTooLargeOrInvalid);
}

TEST(SecureCardEnvelope, PublicTags)
{
    std::vector<QString> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(QStringLiteral("tag%1").arg(i));
    std::vector<QString> reversed(twenty.rbegin(), twenty.rend());
    std::vector<QString> twentyOne = twenty;
    twentyOne.push_back(QStringLiteral("extra"));

    NoteTagPolicy suppressed = manual({QStringLiteral("a")});
    suppressed.suppressedTags = {QStringLiteral("b")};
    NoteTagPolicy named = manual({QStringLiteral("a")});
    named.namedTags = std::vector<QString>{};
    NoteTagPolicy representative = manual({QStringLiteral("a")});
    representative.representativeTag = QStringLiteral("anything");

    // Forty characters but more than forty code points: the store's guard would refuse it.
    QString longEmoji;
    for (int i = 0; i < 21; ++i)
        longEmoji += QString::fromUtf16(u"\U0001F44D\U0001F3FD");
    ASSERT_EQ(NoteTagRules::normalize(longEmoji), longEmoji); // a tag by the tag rules

    struct Row
    {
        const char *name;
        std::vector<QString> tags;
        std::optional<NoteTagPolicy> policy;
        bool valid;
    };
    const std::vector<Row> rows{
        {"twenty in order", twenty, manual(twenty), true},
        {"twenty-one", twentyOne, manual(twentyOne), false},
        {"case twins", {QStringLiteral("Tag"), QStringLiteral("tag")}, manual({QStringLiteral("Tag"), QStringLiteral("tag")}), false},
        {"hash prefix", {QStringLiteral("#tag")}, manual({QStringLiteral("#tag")}), false},
        {"double blank", {QStringLiteral("a  b")}, manual({QStringLiteral("a  b")}), false},
        {"other order", twenty, manual(reversed), false},
        {"no policy no tags", {}, std::nullopt, true},
        {"no policy one tag", {QStringLiteral("a")}, std::nullopt, false},
        {"suppressed", {QStringLiteral("a")}, suppressed, false},
        {"named present", {QStringLiteral("a")}, named, false},
        {"representative free", {QStringLiteral("a")}, representative, true},
        {"long emoji tag", {longEmoji}, manual({longEmoji}), false},
    };
    for (const Row &r : rows) {
        const auto error = errorOf([&] { SecureCardEnvelope::validatePublicTags(r.tags, r.policy); });
        EXPECT_EQ(!error.has_value(), r.valid) << r.name;
        if (error) {
            EXPECT_EQ(*error, Case::invalidMetadata) << r.name;
        }
    }
}

TEST(SecureCardMetadata, WhatASecureMemoMayHold)
{
    Note plain;
    plain.body = QStringLiteral("anything");
    plain.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}};
    plain.validateSecureCardMetadata();

    const Note card = secureMemo();
    card.validateSecureCardMetadata();

    const std::vector<std::pair<const char *, std::function<void(Note &)>>> breaches{
        {"body", [](Note &n) { n.body = QStringLiteral("x"); }},
        {"pdf", [](Note &n) { n.pdf = CanvasPDF{}; }},
        {"checklist item", [](Note &n) { n.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}}; }},
        {"reading origin", [](Note &n) { n.readingOrigin = NoteReadingOrigin{}; }},
        {"tag without policy", [](Note &n) { n.tags = {QStringLiteral("a")}; }},
    };
    for (const auto &[name, change] : breaches) {
        Note n = card;
        change(n);
        EXPECT_EQ(errorOf([&] { n.validateSecureCardMetadata(); }), Case::invalidMetadata) << name;
    }

    Note emptyLists = card;
    emptyLists.checklist = std::vector<NoteChecklistItem>{};
    emptyLists.images = std::vector<NoteImageAttachment>{};
    emptyLists.aiThoughts = std::vector<NoteAIThought>{};
    emptyLists.linkedTags = std::vector<QString>{QStringLiteral("free")};
    emptyLists.canvasWidth = 500;
    emptyLists.validateSecureCardMetadata();

    Note badEnvelope = card;
    badEnvelope.secureCard->version = 9;
    EXPECT_EQ(errorOf([&] { badEnvelope.validateSecureCardMetadata(); }), Case::unsupportedVersion);
}

TEST(SecureCardEnvelope, JSONForm)
{
    const SecureCardEnvelope v2 = envelope(2, 40);
    const Json json = v2.toJson();
    ASSERT_EQ(json.members().size(), 3u);
    EXPECT_EQ(json.members()[0].first, QStringLiteral("version"));
    EXPECT_EQ(SecureCardEnvelope::fromJson(objectOf(json)), v2);

    const SecureCardEnvelope v3 = envelope(3, 40, std::vector{asset(100)});
    EXPECT_EQ(SecureCardEnvelope::fromJson(objectOf(v3.toJson())), v3);

    // Without the asset list only versions 1 and 2 decode; with an empty list only version 3.
    QJsonObject o = objectOf(v2.toJson());
    o.insert(QStringLiteral("version"), 3);
    EXPECT_EQ(errorOf([&] { SecureCardEnvelope::fromJson(o); }), Case::invalidEnvelope);
    o.insert(QStringLiteral("attachmentAssets"), QJsonArray{});
    EXPECT_NO_THROW(SecureCardEnvelope::fromJson(o));
    o.insert(QStringLiteral("version"), 2);
    EXPECT_EQ(errorOf([&] { SecureCardEnvelope::fromJson(o); }), Case::invalidEnvelope);
    o.remove(QStringLiteral("keyID"));
    EXPECT_THROW(SecureCardEnvelope::fromJson(o), JsonError);

    // Asset records decode without validation of their own.
    const SecureCardAttachmentAsset odd{newUUID(), 5, QStringLiteral("XYZ")};
    EXPECT_EQ(SecureCardAttachmentAsset::fromJson(objectOf(odd.toJson())), odd);
}

TEST(SecureCardError, Texts)
{
    EXPECT_EQ(SecureCardError(Case::invalidMetadata).userText(),
              QString::fromUtf16(u"보안 카드의 내용은 전용 보안 창에서 저장해 주세요."));
    EXPECT_EQ(SecureCardError(Case::unsupportedVersion).userText(),
              QString::fromUtf16(u"이 보안 카드는 더 새로운 vossel에서 열어 주세요."));
    EXPECT_EQ(SecureCardError(Case::invalidEnvelope).userText(),
              QString::fromUtf16(u"보안 카드의 암호화 데이터를 확인할 수 없습니다."));
}
