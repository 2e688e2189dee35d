#include "VosselCore/Note/NoteImageAttachment.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteImageLimits.h"
#include "VosselCore/Note/NoteImageStoreError.h"

#include <unordered_set>

namespace vossel {

Json NoteImageAttachment::toJson() const
{
    Json o = Json::object();
    o.set(QStringLiteral("id"), json::uuid(id));
    o.set(QStringLiteral("filename"), Json(filename));
    o.set(QStringLiteral("typeIdentifier"), Json(typeIdentifier));
    o.set(QStringLiteral("pixelWidth"), Json(pixelWidth));
    o.set(QStringLiteral("pixelHeight"), Json(pixelHeight));
    o.set(QStringLiteral("byteCount"), Json(byteCount));
    return o;
}

NoteImageAttachment NoteImageAttachment::fromJson(const QJsonObject &o)
{
    NoteImageAttachment a;
    a.id = json::uuid(o, QStringLiteral("id"));
    a.filename = json::string(o, QStringLiteral("filename"));
    a.typeIdentifier = json::string(o, QStringLiteral("typeIdentifier"));
    a.pixelWidth = json::integer(o, QStringLiteral("pixelWidth"));
    a.pixelHeight = json::integer(o, QStringLiteral("pixelHeight"));
    a.byteCount = json::integer(o, QStringLiteral("byteCount"));
    return a;
}

QString NoteImageStoreError::text(Case c)
{
    switch (c) {
    case Case::invalidAttachment:
        return CoreStrings::localized(QStringLiteral("이미지 정보나 크기가 올바르지 않아 저장하지 못했어요."));
    case Case::missingAsset:
        return CoreStrings::localized(QStringLiteral("저장할 이미지 원본을 찾지 못했어요. 다시 추가해 주세요."));
    case Case::conflictingAsset:
        return CoreStrings::localized(QStringLiteral("기존 이미지와 다른 원본이 같은 식별자를 사용하고 있어요."));
    case Case::missingNote:
        return CoreStrings::localized(QStringLiteral("이미지를 추가할 메모를 찾지 못했어요."));
    }
    return {};
}

namespace NoteImageLimits {

const QSet<QString> &approvedTypeIdentifiers()
{
    static const QSet<QString> identifiers{
        QStringLiteral("public.png"),         QStringLiteral("public.jpeg"),
        QStringLiteral("com.compuserve.gif"), QStringLiteral("public.heic"),
        QStringLiteral("public.heif"),        QStringLiteral("public.tiff"),
        QStringLiteral("com.microsoft.bmp"),  QStringLiteral("org.webmproject.webp"),
    };
    return identifiers;
}

bool isValid(const NoteImageAttachment &a)
{
    const QString &name = a.filename;
    if (name.isEmpty() || text::utf8Length(name) > maximumFilenameUTF8Bytes)
        return false;
    if (text::graphemeCount(name) > maximumFilenameCharacters)
        return false;
    if (text::trimmed(name).isEmpty())
        return false;
    // The whole untrimmed name: a tab or line break at its ends is refused too.
    for (const char32_t c : text::scalars(name))
        if (text::isControlScalar(c))
            return false;
    if (!approvedTypeIdentifiers().contains(a.typeIdentifier))
        return false;
    if (a.pixelWidth < 1 || a.pixelWidth > maximumDimension || a.pixelHeight < 1 || a.pixelHeight > maximumDimension)
        return false;
    if (a.pixelWidth * a.pixelHeight > maximumPixels)
        return false;
    return a.byteCount >= 1 && a.byteCount <= maximumBytes;
}

void validateAttachments(const std::vector<NoteImageAttachment> &attachments)
{
    if (std::int64_t(attachments.size()) > maximumAttachments)
        throw NoteImageStoreError(NoteImageStoreError::Case::invalidAttachment);
    std::unordered_set<QUuid> ids;
    for (const NoteImageAttachment &a : attachments) {
        if (!ids.insert(a.id).second || !isValid(a))
            throw NoteImageStoreError(NoteImageStoreError::Case::invalidAttachment);
    }
}

} // namespace NoteImageLimits
} // namespace vossel
