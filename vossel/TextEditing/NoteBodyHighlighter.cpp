#include "vossel/TextEditing/NoteBodyHighlighter.h"

#include "VosselCore/Note/NoteChecklist.h"
#include "VosselCore/Note/NoteLinkMarkup.h"
#include "vossel/TextEditing/BodySearch.h"
#include "vossel/TextEditing/NoteBodyLinks.h"
#include "vossel/TextEditing/NoteTextView.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <algorithm>

namespace vossel {

namespace {
// Marks painted per paragraph; the count shown beside the field has no limit.
constexpr qsizetype maximumHighlights = 500;
} // namespace

NoteBodyHighlighter::NoteBodyHighlighter(NoteTextViewCoordinator *coordinator, QTextDocument *document)
    : QSyntaxHighlighter(document), m_coordinator(coordinator)
{
}

QTextCharFormat NoteBodyHighlighter::hiddenFormat()
{
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontPixelSize, 1);
    // 1 % spacing takes back 99 % of each (already tiny) advance; Qt reads 0 as unset.
    f.setFontLetterSpacingType(QFont::PercentageSpacing);
    f.setFontLetterSpacing(1);
    f.setForeground(Qt::transparent);
    f.setBackground(Qt::transparent);
    f.setFontUnderline(false);
    f.setFontStrikeOut(false);
    return f;
}

void NoteBodyHighlighter::merge(int start, int length, const QTextCharFormat &add)
{
    int at = start;
    const int stop = start + length;
    while (at < stop) {
        const QTextCharFormat current = format(at);
        int run = at + 1;
        while (run < stop && format(run) == current)
            ++run;
        QTextCharFormat merged = current;
        merged.merge(add);
        setFormat(at, run - at, merged);
        at = run;
    }
}

void NoteBodyHighlighter::highlightBlock(const QString &text)
{
    const NoteTextViewConfiguration &cfg = m_coordinator->configuration;
    const int position = currentBlock().position();
    const int length = int(text.size());
    const QFont base = m_coordinator->bodyFont();

    if (cfg.allowsWritingFormatting) {
        const NoteWritingStyler::Paragraph p = m_coordinator->writingStyler().styleParagraph(text);
        if (p.isStyled()) {
            QFont lineFont = base;
            if (p.line == NoteWritingStyler::LineKind::heading) {
                lineFont = cfg.fontChoice.font(NoteWritingStyler::headingFontSize(cfg.fontSize, p.headingLevel),
                                               QFont::DemiBold);
                QTextCharFormat f;
                f.setFontFamilies(lineFont.families());
                f.setProperty(QTextFormat::FontPixelSize, lineFont.pixelSize());
                f.setFontWeight(QFont::DemiBold);
                setFormat(int(p.lineSpan.location), int(p.lineSpan.length), f);
            } else if (p.line == NoteWritingStyler::LineKind::quote) {
                QTextCharFormat f;
                f.setForeground(textEditingColor(TextEditingColor::muted));
                setFormat(int(p.lineSpan.location), int(p.lineSpan.length), f);
            }
            for (const NoteWritingStyler::Span &span : p.spans) {
                QTextCharFormat f;
                switch (span.kind) {
                case NoteWritingStyler::SpanKind::code: {
                    const QFont mono = NoteEditorFont::monospaced(cfg.fontSize * 0.94);
                    f.setFontFamilies(mono.families());
                    f.setFontFixedPitch(true);
                    f.setProperty(QTextFormat::FontPixelSize, mono.pixelSize());
                    f.setFontWeight(QFont::Normal);
                    QColor background = textEditingColor(TextEditingColor::accent);
                    background.setAlphaF(0.08f);
                    QTextCharFormat back;
                    back.setBackground(background);
                    merge(int(span.withMarkers.location), int(span.withMarkers.length), back);
                    break;
                }
                case NoteWritingStyler::SpanKind::bold: f.setFontWeight(QFont::Bold); break;
                case NoteWritingStyler::SpanKind::italic: f.setFontItalic(true); break;
                }
                merge(int(span.content.location), int(span.content.length), f);
            }
            for (const NoteTextRange &hidden : p.hidden)
                setFormat(int(hidden.location), int(hidden.length), hiddenFormat());
        }
    }

    QTextCharFormat linkFormat;
    linkFormat.setForeground(textEditingColor(TextEditingColor::accent));
    linkFormat.setFontUnderline(true);
    if (length > 0 && (text.contains(u"http://") || text.contains(u"https://"))) {
        for (const NoteBodyLinks::BareLink &link : NoteBodyLinks::bareLinks(text, {0, length}))
            merge(int(link.range.location), int(link.range.length), linkFormat);
        for (const NoteLinkMarkup::Match &match : NoteLinkMarkup::matches(text)) {
            merge(int(match.titleRange.location), int(match.titleRange.length), linkFormat);
            setFormat(int(match.opener().location), 1, hiddenFormat());
            setFormat(int(match.tail().location), int(match.tail().length), hiddenFormat());
        }
    }

    // Checkbox glyphs keep exactly the checkbox's width and are drawn over by the view.
    const auto &items = m_coordinator->nativeDocument().items;
    if (!items.empty() && m_coordinator->nativeDocument().body.size() >= position + length) {
        auto first = std::lower_bound(items.begin(), items.end(), position,
                                      [](const NoteChecklistItem &i, int p) { return i.offset < p; });
        const double glyphSize = cfg.adjustsLineHeightForFont ? cfg.fontSize : std::max(cfg.fontSize - 1, 1.0);
        for (auto it = first; it != items.end() && it->offset < position + length; ++it) {
            const int at = int(it->offset - position);
            if (at < 0 || at >= length || !NoteChecklist::isBox(text[at].unicode()))
                continue;
            QFont boxFont = base;
            boxFont.setPixelSize(std::max(1, int(std::lround(glyphSize))));
            const qreal width = QFontMetricsF(boxFont).horizontalAdvance(text[at]);
            QTextCharFormat box;
            box.setProperty(QTextFormat::FontPixelSize, boxFont.pixelSize());
            box.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            box.setFontLetterSpacing(std::max(cfg.checkboxSize - width, 0.0));
            box.setForeground(Qt::transparent);
            setFormat(at, 1, box);
            if (it->isCompleted && cfg.showsCompletedChecklistStrikethrough) {
                const NoteTextRange r = NoteChecklist::textRange(*it, m_coordinator->nativeDocument().body);
                if (r.location != NoteChecklist::notFound && r.length > 0) {
                    QTextCharFormat strike;
                    strike.setFontStrikeOut(true);
                    merge(int(r.location - position), int(r.length), strike);
                }
            }
        }
    }

    const QString &term = m_coordinator->highlightTerm();
    if (!term.isEmpty() && length > 0) {
        QTextCharFormat mark;
        mark.setBackground(QColor::fromRgbF(1, 0.88f, 0.35f, 0.6f));
        // Case and accents ignored, as the editor's find counts them.
        for (const BodySearch::Match &m : BodySearch::matches(text, term, maximumHighlights))
            merge(int(m.location), int(m.length), mark);
    }
}

} // namespace vossel
