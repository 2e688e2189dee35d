#include "VosselCore/Note/Note.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/NoteLinkMarkup.h"

namespace vossel {

namespace {

constexpr qsizetype displayTitleCharacters = 60;
// How far a first line with link markup is read before its markup is removed, so that a
// link whose title ends within the first 60 characters is still turned into plain text.
constexpr qsizetype markupLineCharacters = 600;

// The body's first line: leading line breaks skipped, at most `limit` characters taken,
// cut before the first line break.
QString firstLine(QStringView body, qsizetype limit)
{
    const std::vector<QStringView> characters = text::graphemes(body);
    size_t i = 0;
    while (i < characters.size() && text::isLineBreakCharacter(characters[i]))
        ++i;
    QString line;
    for (qsizetype taken = 0; i < characters.size() && taken < limit; ++i, ++taken) {
        if (text::isLineBreakCharacter(characters[i]))
            break;
        line += characters[i];
    }
    return line;
}

} // namespace

QString Note::displayTitle() const
{
    const QString trimmedTitle = text::trimmed(title);
    if (!trimmedTitle.isEmpty())
        return trimmedTitle;

    const QString line = firstLine(body, displayTitleCharacters);
    if (!line.isEmpty()) {
        if (!line.contains(QLatin1Char('[')))
            return line;
        const QString plain = NoteLinkMarkup::plainText(firstLine(body, markupLineCharacters));
        return text::prefixGraphemes(plain, displayTitleCharacters);
    }

    if (images && !images->empty())
        return text::prefixGraphemes(images->front().filename, displayTitleCharacters);
    if (pdf)
        return text::prefixGraphemes(pdf->filename, displayTitleCharacters);
    if (file)
        return text::prefixGraphemes(file->filename, displayTitleCharacters);
    return CoreStrings::localized(QString::fromUtf16(u"새로운 생각"));
}

bool Note::isVideoFile() const
{
    return !secureCard && file && CanvasFile::playableKind(file->typeIdentifier) == CanvasFile::PlayableKind::video;
}

bool Note::isAudioFile() const
{
    return !secureCard && file && CanvasFile::playableKind(file->typeIdentifier) == CanvasFile::PlayableKind::audio;
}

} // namespace vossel
