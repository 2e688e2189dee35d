#include "VosselCore/Note/NoteLinkMarkup.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QStringList>
#include <unicode/uchar.h>

namespace vossel::NoteLinkMarkup {

namespace {

const QString marker = QStringLiteral("](http");

const IcuRegex &linkPattern()
{
    // Compiled once; a function-local static is initialised safely across threads.
    static const IcuRegex pattern =
        IcuRegex::constant(QStringLiteral(R"(\[([^\[\]\n]+)\]\((https?://[^\s()<>]+)\))"));
    return pattern;
}

// White space trimmed from a title: general category Zs and the tab.
bool isTitleSpace(QChar c)
{
    return c == u'\t' || text::generalCategory(c.unicode()) == U_SPACE_SEPARATOR;
}

QString cleanTitle(const QString &title)
{
    QString cleaned = title;
    cleaned.replace(u'[', u'(');
    cleaned.replace(u']', u')');
    // Every line-break scalar is a single UTF-16 unit, and a CR LF pair only leaves an
    // empty piece between its two units, which is dropped.
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= cleaned.size(); ++i) {
        if (i == cleaned.size() || text::isLineBreakScalar(cleaned[i].unicode())) {
            if (i > start)
                pieces.append(cleaned.mid(start, i - start));
            start = i + 1;
        }
    }
    QString joined = pieces.join(u' ');
    qsizetype begin = 0;
    qsizetype end = joined.size();
    while (begin < end && isTitleSpace(joined[begin]))
        ++begin;
    while (end > begin && isTitleSpace(joined[end - 1]))
        --end;
    return joined.mid(begin, end - begin);
}

} // namespace

QString markup(const QString &title, const URL &url)
{
    QString cleaned = cleanTitle(title);
    if (text::graphemeCount(cleaned) > maximumTitleCharacters)
        cleaned = text::prefixGraphemes(cleaned, maximumTitleCharacters) + QChar(0x2026);
    QString address = url.absoluteString();
    address.replace(u'(', QStringLiteral("%28"));
    address.replace(u')', QStringLiteral("%29"));
    address.replace(u' ', QStringLiteral("%20"));
    if (cleaned.isEmpty())
        return address;
    return u'[' + cleaned + QStringLiteral("](") + address + u')';
}

std::vector<Match> matches(QStringView text, std::optional<NoteTextRange> range)
{
    const NoteTextRange r = range.value_or(NoteTextRange{0, text.size()});
    if (r.length <= 0 || r.location < 0 || r.location > text.size() || r.length > text.size() - r.location)
        return {};
    if (!text.mid(r.location, r.length).contains(marker))
        return {};
    std::vector<Match> out;
    for (const IcuRegex::Match &m : linkPattern().matches(text, r.location, r.length)) {
        const IcuRegex::Range address = m.groups[2];
        std::optional<URL> url = URL::parse(text.mid(address.location, address.length));
        if (!url)
            continue;
        const IcuRegex::Range whole = m.groups[0];
        const IcuRegex::Range title = m.groups[1];
        out.push_back({{whole.location, whole.length}, {title.location, title.length}, std::move(*url)});
    }
    return out;
}

QString plainText(const QString &text)
{
    const std::vector<Match> found = matches(text);
    if (found.empty())
        return text;
    QString out = text;
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        out.replace(it->range.location, it->range.length, text.mid(it->titleRange.location, it->titleRange.length));
    return out;
}

bool mightContain(QStringView text)
{
    return text.contains(marker);
}

} // namespace vossel::NoteLinkMarkup
