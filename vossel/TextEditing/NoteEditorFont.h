#pragma once

#include <QFont>
#include <QString>

namespace vossel {

// The editor font choice; every choice resolves to a font that holds Hangul.
struct NoteEditorFont
{
    enum class Case { automatic, system, rounded, serif, custom };
    Case kind = Case::automatic;
    QString name; // for custom

    QFont font(double pixelSize, QFont::Weight weight) const;
    static QFont monospaced(double pixelSize);
    // Height above the baseline of the middle of "한글" in the font (checkbox centring).
    static qreal hangulGlyphCenterHeight(const QFont &font);

    friend bool operator==(const NoteEditorFont &, const NoteEditorFont &) = default;
};

} // namespace vossel
