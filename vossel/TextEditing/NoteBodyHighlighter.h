#pragma once

#include <QSyntaxHighlighter>

namespace vossel {

class NoteTextViewCoordinator;

// Styles the body's changed paragraphs: writing markup with its markers hidden, links,
// checkbox glyphs (kept for their width, drawn over by the coordinator), completed items
// struck through and search matches. These formats live in the layout only, never in the
// text or its undo history.
class NoteBodyHighlighter : public QSyntaxHighlighter
{
public:
    NoteBodyHighlighter(NoteTextViewCoordinator *coordinator, QTextDocument *document);

    // A character that stays in the text but takes no room and shows no ink.
    static QTextCharFormat hiddenFormat();
    static constexpr int maximumHighlights = 500;

protected:
    void highlightBlock(const QString &text) override;

private:
    void merge(int start, int length, const QTextCharFormat &format);
    NoteTextViewCoordinator *m_coordinator;
};

} // namespace vossel
