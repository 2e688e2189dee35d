#include "VosselCore/SecureCard/SecureCardAttachmentAsset.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <unordered_set>

namespace vossel {

namespace {

constexpr std::int64_t sealingOverhead = 28; // nonce(12) + tag(16)

[[noreturn]] void refuse()
{
    throw SecureCardError(SecureCardError::Case::attachmentTooLargeOrInvalid);
}

bool isLowercaseSHA256(const QString &digest)
{
    if (digest.size() != 64) // UTF-8 length equals UTF-16 length for the ASCII accepted
        return false;
    for (const QChar c : digest) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

} // namespace

void SecureCardAttachmentAsset::validate() const
{
    if (byteCount < sealingOverhead || byteCount > SecureCardAttachmentCryptography::maximumSealedBytes)
        refuse();
    if (!isLowercaseSHA256(sha256))
        refuse();
}

void SecureCardAttachmentAsset::validate(const std::vector<SecureCardAttachmentAsset> &assets)
{
    if (std::int64_t(assets.size()) > SecureCardAttachmentCryptography::maximumAttachmentCount)
        refuse();
    std::unordered_set<QUuid> ids;
    for (const auto &asset : assets)
        if (!ids.insert(asset.id).second)
            refuse();
    std::int64_t total = 0;
    for (const auto &asset : assets) {
        asset.validate();
        total += asset.byteCount - sealingOverhead; // bounded by the per-asset rule, no overflow
    }
    if (total > SecureCardAttachmentCryptography::maximumTotalPlaintextBytes)
        refuse();
}

Json SecureCardAttachmentAsset::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("byteCount"), Json(byteCount));
    o.set(QStringLiteral("sha256"), Json(sha256));
    return o;
}

SecureCardAttachmentAsset SecureCardAttachmentAsset::fromJson(const QJsonObject &o)
{
    SecureCardAttachmentAsset asset;
    asset.id = json::uuid(o, QStringLiteral("id"));
    asset.byteCount = json::integer(o, QStringLiteral("byteCount"));
    asset.sha256 = json::string(o, QStringLiteral("sha256"));
    return asset;
}

} // namespace vossel
