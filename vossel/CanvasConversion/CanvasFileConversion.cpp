#include "vossel/CanvasConversion/CanvasFileConversion.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace vossel {
namespace {

// The type for an extension when the table knows it as data, else the given fallback.
UTType typeFor(const char *extension, const UTType &fallback)
{
    return UTType::fromExtension(QString::fromLatin1(extension), UTType::data()).value_or(fallback);
}

UTType known(const char *identifier)
{
    return *UTType::fromIdentifier(QString::fromLatin1(identifier));
}

// A candidate passes when neither type conforms to the other.
bool passes(const UTType &source, const UTType &candidate)
{
    return !source.conforms(candidate) && !candidate.conforms(source);
}

} // namespace

QString CanvasFileConversion::Failure::userText() const
{
    switch (m_case) {
    case Case::unreadable: return CoreStrings::localized(QStringLiteral("이 파일을 읽지 못해 변환하지 못했어요."));
    case Case::unwritable: return CoreStrings::localized(QStringLiteral("변환한 파일을 만들지 못했어요."));
    case Case::cancelled: return CoreStrings::localized(QStringLiteral("변환을 멈췄어요."));
    }
    return {};
}

const UTType &CanvasFileConversion::docxType()
{
    static const UTType t = typeFor("docx", known("org.openxmlformats.wordprocessingml.document"));
    return t;
}
const UTType &CanvasFileConversion::docType()
{
    static const UTType t = typeFor("doc", known("com.microsoft.word.doc"));
    return t;
}
const UTType &CanvasFileConversion::odtType()
{
    static const UTType t = typeFor("odt", known("org.oasis-open.opendocument.text"));
    return t;
}
const UTType &CanvasFileConversion::wavType()
{
    static const UTType t = typeFor("wav", UTType::wav());
    return t;
}
const UTType &CanvasFileConversion::m4aType()
{
    static const UTType t = typeFor("m4a", UTType::mpeg4Audio());
    return t;
}
const UTType &CanvasFileConversion::m4vType()
{
    static const UTType t = typeFor("m4v", UTType::mpeg4Protected());
    return t;
}

const std::vector<UTType> &CanvasFileConversion::imageTypes()
{
    static const std::vector<UTType> list{UTType::jpeg(), UTType::png(), UTType::heic(),
                                          UTType::tiff(), UTType::gif(), UTType::bmp()};
    return list;
}

const std::vector<UTType> &CanvasFileConversion::documentTypes()
{
    static const std::vector<UTType> list{docxType(), docType(), odtType(), UTType::rtf(), UTType::html(), UTType::plainText()};
    return list;
}

const std::vector<UTType> &CanvasFileConversion::videoTypes()
{
    static const std::vector<UTType> list{UTType::quickTimeMovie(), UTType::mpeg4Movie(), m4vType()};
    return list;
}

const std::vector<UTType> &CanvasFileConversion::audioTypes()
{
    static const std::vector<UTType> list{m4aType(), wavType(), UTType::aiff(), typeFor("caf", UTType::audio())};
    return list;
}

const QSet<QString> &CanvasFileConversion::writableImageIdentifiers()
{
    static const QSet<QString> identifiers = [] {
        QSet<QString> set;
        for (const QByteArray &mime : QImageWriter::supportedMimeTypes())
            if (const auto type = UTType::fromMimeType(QString::fromLatin1(mime)))
                set.insert(type->identifier());
        return set;
    }();
    return identifiers;
}

std::vector<CanvasFileConversion> CanvasFileConversion::conversions(const UTType &source)
{
    std::vector<CanvasFileConversion> offers;
    auto offerEach = [&](Kind kind, const std::vector<UTType> &candidates, bool writableImagesOnly) {
        for (const auto &candidate : candidates)
            if (passes(source, candidate)
                && (!writableImagesOnly || writableImageIdentifiers().contains(candidate.identifier())))
                offers.push_back({kind, candidate});
    };
    if (source.conforms(UTType::sourceCode()) || source.conforms(UTType::script()))
        return offers;
    if (source.conforms(UTType::pdf())) {
        offers = {{Kind::pdfPages, UTType::png()}, {Kind::pdfPages, UTType::jpeg()}, {Kind::pdfText, UTType::plainText()}};
        return offers;
    }
    if (source.conforms(UTType::image())) {
        offerEach(Kind::image, imageTypes(), true);
        offers.push_back({Kind::imageToPDF, UTType::pdf()});
        return offers;
    }
    if (source.conforms(UTType::movie())) {
        offerEach(Kind::video, videoTypes(), false);
        offers.push_back({Kind::videoAudio, m4aType()});
        return offers;
    }
    if (source.conforms(UTType::audio())) {
        offerEach(Kind::audio, audioTypes(), false);
        return offers;
    }
    const auto &documents = documentTypes();
    const bool isDocument = std::any_of(documents.begin(), documents.end(), [&](const UTType &t) { return source.conforms(t); })
                            || source.conforms(UTType::rtfd()) || source.conforms(UTType::text());
    if (isDocument) {
        offerEach(Kind::document, documents, false);
        offers.push_back({Kind::documentToPDF, UTType::pdf()});
    }
    return offers;
}

QString CanvasFileConversion::fileExtension() const
{
    if (type == UTType::jpeg())
        return QStringLiteral("jpg");
    if (type == UTType::tiff())
        return QStringLiteral("tiff");
    if (type == UTType::html())
        return QStringLiteral("html");
    if (type == UTType::plainText())
        return QStringLiteral("txt");
    const QString preferred = type.preferredFilenameExtension();
    return preferred.isEmpty() ? QStringLiteral("out") : preferred;
}

QString CanvasFileConversion::title() const
{
    const QString extension = fileExtension().toUpper();
    switch (kind) {
    case Kind::pdfPages: return CoreStrings::localized(QStringLiteral("%1 (페이지마다)")).arg(extension);
    case Kind::pdfText: return CoreStrings::localized(QStringLiteral("%1 (글자만)")).arg(extension);
    case Kind::videoAudio: return CoreStrings::localized(QStringLiteral("%1 (소리만)")).arg(extension);
    default: return extension;
    }
}

QString CanvasFileConversion::uniqueURL(const QString &wanted)
{
    if (!QFileInfo::exists(wanted))
        return wanted;
    const QFileInfo info(wanted);
    const QDir folder = info.dir();
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    const QString stem = dot > 0 ? name.left(dot) : name;
    for (int n = 2; n <= 999; ++n) {
        QString candidate = stem + QLatin1Char(' ') + QString::number(n);
        if (!extension.isEmpty())
            candidate += QLatin1Char('.') + extension;
        const QString path = folder.filePath(candidate);
        if (!QFileInfo::exists(path))
            return path;
    }
    QString random = uuidText(newUUID());
    if (!extension.isEmpty())
        random += QLatin1Char('.') + extension;
    return folder.filePath(random);
}

} // namespace vossel
