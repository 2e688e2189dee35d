#include "VosselCore/SecureCard/SecureCardEnvelope.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteTagRules.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <QSet>

namespace vossel {

namespace {

constexpr qsizetype minimumSealedBytes = 28;        // nonce and tag around an empty text
constexpr qsizetype maximumSealedBytesV1 = 65564;   // 64 KiB + 28
constexpr qsizetype maximumSealedBytesV2 = 458780;  // 448 KiB + 28
constexpr size_t maximumPublicTags = 20;
// The store's guard measures a public tag in code points; a tag it would refuse is refused
// here first, so the caller gets invalidMetadata instead of a failed write.
constexpr qsizetype maximumPublicTagCodePoints = 40;

[[noreturn]] void fail(SecureCardError::Case c)
{
    throw SecureCardError(c);
}

} // namespace

void SecureCardEnvelope::validate() const
{
    if (version < 1 || version > 3)
        fail(SecureCardError::Case::unsupportedVersion);
    if (version == 3) {
        if (!attachmentAssets)
            fail(SecureCardError::Case::invalidEnvelope);
        SecureCardAttachmentAsset::validate(*attachmentAssets);
    } else if (attachmentAssets) {
        fail(SecureCardError::Case::invalidEnvelope);
    }
    const qsizetype maximum = version == 1 ? maximumSealedBytesV1 : maximumSealedBytesV2;
    if (sealedData.size() < minimumSealedBytes || sealedData.size() > maximum)
        fail(SecureCardError::Case::invalidEnvelope);
}

void SecureCardEnvelope::validatePublicTags(const std::vector<QString> &tags,
                                            const std::optional<NoteTagPolicy> &policy)
{
    if (tags.size() > maximumPublicTags)
        fail(SecureCardError::Case::invalidMetadata);
    QSet<QString> keys;
    for (const QString &tag : tags) {
        const auto normalized = NoteTagRules::normalize(tag);
        if (!normalized || !text::canonicallyEqual(*normalized, tag))
            fail(SecureCardError::Case::invalidMetadata);
        if (text::codePointCount(tag) > maximumPublicTagCodePoints)
            fail(SecureCardError::Case::invalidMetadata);
        keys.insert(NoteTagRules::key(tag));
    }
    if (size_t(keys.size()) != tags.size())
        fail(SecureCardError::Case::invalidMetadata);
    if (!policy) {
        if (!tags.empty())
            fail(SecureCardError::Case::invalidMetadata);
        return;
    }
    // Compared as stored: the store's guard requires the two lists to be the same texts.
    if (policy->manualTags != tags || !policy->suppressedTags.empty() || policy->attachmentTags
        || policy->namedTags || policy->fieldTags || policy->climberTags)
        fail(SecureCardError::Case::invalidMetadata);
}

Json SecureCardEnvelope::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("version"), Json(version));
    o.set(QStringLiteral("keyID"), json::uuid(keyID));
    o.set(QStringLiteral("sealedData"), json::bytes(sealedData));
    if (attachmentAssets) {
        Json list = Json::array();
        for (const auto &asset : *attachmentAssets)
            list.append(asset.toJson());
        o.set(QStringLiteral("attachmentAssets"), list);
    }
    return o;
}

SecureCardEnvelope SecureCardEnvelope::fromJson(const QJsonObject &o)
{
    SecureCardEnvelope envelope;
    envelope.version = json::integer(o, QStringLiteral("version"));
    envelope.keyID = json::uuid(o, QStringLiteral("keyID"));
    envelope.sealedData = json::bytes(o, QStringLiteral("sealedData"));
    if (const auto list = json::optionalArray(o, QStringLiteral("attachmentAssets"))) {
        std::vector<SecureCardAttachmentAsset> assets;
        for (const QJsonValue &v : *list)
            assets.push_back(SecureCardAttachmentAsset::fromJson(json::objectValue(v, QStringLiteral("attachmentAssets"))));
        envelope.attachmentAssets = std::move(assets);
    }
    envelope.validate();
    return envelope;
}

} // namespace vossel
