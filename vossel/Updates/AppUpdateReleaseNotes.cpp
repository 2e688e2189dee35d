#include "vossel/Updates/AppUpdateReleaseNotes.h"

#include "VosselCore/Base/IcuRegex.h"
#include "VosselCore/Base/UnicodeText.h"

#include <QFile>
#include <QStringDecoder>

namespace vossel::AppUpdateReleaseNotes {

namespace {
using R = IcuRegex;
const IcuRegex &tag()
{
    static const auto r = R::constant(QStringLiteral("<[^>]*>"));
    return r;
}
const IcuRegex &whiteSpaceRun()
{
    static const auto r = R::constant(QStringLiteral("\\s+"));
    return r;
}
const IcuRegex &styleBlock()
{
    static const auto r = R::constant(QStringLiteral("(?s)<style\\b[^>]*>.*?</style>"), R::caseInsensitive);
    return r;
}
const IcuRegex &listItemStart()
{
    static const auto r = R::constant(QStringLiteral("<li\\b"), R::caseInsensitive);
    return r;
}
const IcuRegex &listItemTag()
{
    static const auto r = R::constant(QStringLiteral("<li\\b[^>]*>"), R::caseInsensitive);
    return r;
}
const IcuRegex &headingStart()
{
    static const auto r = R::constant(QStringLiteral("<h[1-6]\\b"), R::caseInsensitive);
    return r;
}
const IcuRegex &heading()
{
    static const auto r = R::constant(QStringLiteral("(?is)<h[1-6]\\b[^>]*>(.*?)</h[1-6]\\s*>"));
    return r;
}
const IcuRegex &paragraphBreak()
{
    static const auto r = R::constant(QStringLiteral("<(p|br|div|h[1-6])\\b[^>]*>"), R::caseInsensitive);
    return r;
}

QString withoutStyles(const QString &html)
{
    return styleBlock().replacingMatches(html, QString());
}

// Where the structured body begins: the first heading or list item.
qsizetype bodyStart(const QString &text)
{
    const auto li = listItemStart().firstMatch(text);
    const auto h = headingStart().firstMatch(text);
    qsizetype start = li ? li->range().location : text.size();
    if (h)
        start = std::min(start, h->range().location);
    return start;
}

QString trimmedSpacesAndTabs(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && (s[a] == u' ' || s[a] == u'\t'))
        ++a;
    while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\t'))
        --b;
    return s.mid(a, b - a);
}
} // namespace

QStringList lines(const QString &html)
{
    QString text = tag().replacingMatches(html, QString());
    // "&amp;" last, so an escaped entity decodes once.
    for (const auto &[entity, replacement] : {std::pair{u"&nbsp;", u" "}, {u"&lt;", u"<"}, {u"&gt;", u">"},
                                              {u"&quot;", u"\""}, {u"&#39;", u"'"}, {u"&apos;", u"'"},
                                              {u"&amp;", u"&"}})
        text.replace(QString::fromUtf16(entity), QString::fromUtf16(replacement));
    QStringList result;
    QString piece;
    const auto flush = [&] {
        const QString line = trimmedSpacesAndTabs(whiteSpaceRun().replacingMatches(piece, QStringLiteral(" ")));
        if (!line.isEmpty())
            result << line;
        piece.clear();
    };
    for (const QChar c : text) {
        if (text::isLineBreakScalar(c.unicode()))
            flush();
        else
            piece += c;
    }
    flush();
    return result;
}

std::vector<AppUpdateNoteSection> sections(const std::optional<QString> &html)
{
    if (!html || html->isEmpty())
        return {};
    const QString text = withoutStyles(*html);
    if (!listItemStart().contains(text)) {
        const QStringList found = lines(paragraphBreak().replacingMatches(text, QStringLiteral("\n")));
        if (found.isEmpty())
            return {};
        return {AppUpdateNoteSection{std::nullopt, found.mid(0, lineBudget)}};
    }
    const QString body = text.mid(bodyStart(text));
    std::vector<AppUpdateNoteSection> raw;
    qsizetype cursor = 0;
    std::optional<QString> title;
    const auto segment = [&](qsizetype from, qsizetype to) {
        const QStringList segmentLines = lines(listItemTag().replacingMatches(body.mid(from, to - from), QStringLiteral("\n")));
        if (title || !segmentLines.isEmpty())
            raw.push_back({title, segmentLines});
    };
    for (const auto &match : heading().matches(body)) {
        segment(cursor, match.range().location);
        title = lines(match.captured(body, 1)).join(u' ');
        cursor = match.range().location + match.range().length;
    }
    segment(cursor, body.size());

    std::vector<AppUpdateNoteSection> kept;
    int budget = lineBudget;
    for (const AppUpdateNoteSection &section : raw) {
        if (budget <= 0)
            break;
        AppUpdateNoteSection cut{section.title, section.lines.mid(0, budget)};
        budget -= int(cut.lines.size());
        kept.push_back(std::move(cut));
    }
    return kept;
}

std::optional<QString> notice(const std::optional<QString> &html)
{
    if (!html || html->isEmpty())
        return std::nullopt;
    const QString text = withoutStyles(*html);
    if (!listItemStart().contains(text))
        return std::nullopt;
    const QStringList found = lines(text.left(bodyStart(text)));
    if (found.isEmpty())
        return std::nullopt;
    return found.join(u' ');
}

QStringList allLines(const std::vector<AppUpdateNoteSection> &list)
{
    QStringList all;
    for (const auto &section : list)
        all << section.lines;
    return all;
}

std::optional<QString> installedNotesHTML(const QString &version, const QString &languageCode, const QString &folder)
{
    const QStringList order = languageCode.startsWith(u"en") ? QStringList{QStringLiteral("en"), QStringLiteral("ko")}
                                                              : QStringList{QStringLiteral("ko"), QStringLiteral("en")};
    for (const QString &language : order) {
        QFile file(folder + u'/' + version + u'.' + language + QStringLiteral(".html"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString html = decoder(file.readAll());
        if (decoder.hasError())
            continue;
        if (!allLines(sections(html)).isEmpty())
            return html;
    }
    return std::nullopt;
}

} // namespace vossel::AppUpdateReleaseNotes
