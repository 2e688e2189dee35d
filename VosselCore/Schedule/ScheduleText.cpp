#include "VosselCore/Schedule/ScheduleText.h"

#include "VosselCore/Base/UnicodeText.h"

namespace vossel::ScheduleText {

QString prefixCharacters(QStringView text, qsizetype count)
{
    if (count <= 0)
        return {};
    if (text.size() <= count)
        return text.toString();
    // A boundary found before the cut end of a prefix is a boundary of the whole text, so
    // widen the prefix until the wanted boundary lies strictly inside it.
    qsizetype window = count * 2 + 16;
    for (;;) {
        const bool whole = window >= text.size();
        const QStringView part = whole ? text : text.left(window);
        const auto bounds = text::graphemeBoundaries(part);
        if (size_t(count) < bounds.size() && (whole || bounds[size_t(count)] < part.size()))
            return text.left(bounds[size_t(count)]).toString();
        if (whole)
            return text.toString();
        window *= 2;
    }
}

QString collapsedWhiteSpace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            width = 2;
        }
        if (text::hasWhiteSpaceProperty(c)) {
            pendingSpace = !out.isEmpty();
        } else {
            if (pendingSpace)
                out.append(u' ');
            pendingSpace = false;
            out.append(text.mid(i, width));
        }
        i += width;
    }
    return out;
}

QString normalized(QStringView text)
{
    return collapsedWhiteSpace(text::nfc(text));
}

QString trimmed(QStringView text, QStringView extraCharacters)
{
    auto isTrimmed = [&](char16_t c) {
        return text::isWhiteSpaceScalar(c) || extraCharacters.contains(QChar(c));
    };
    // Every trimmed character lies in the BMP, so surrogate halves are never trimmed.
    qsizetype start = 0, end = text.size();
    while (start < end && isTrimmed(text[start].unicode()))
        ++start;
    while (end > start && isTrimmed(text[end - 1].unicode()))
        --end;
    return text.mid(start, end - start).toString();
}

std::int64_t decimalValue(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 18)
        return -1;
    std::int64_t value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace vossel::ScheduleText
