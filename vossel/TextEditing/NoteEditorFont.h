#pragma once

#include <QFont>
#include <QString>
#include <optional>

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

    // The stored setting: "automatic", "system", "rounded", "serif", or "custom:" and a
    // font name of 1 to 200 characters; none for anything else.
    static std::optional<NoteEditorFont> fromStored(const QString &stored);
    // The editor's choice from the stored text: automatic when it does not parse, or when it
    // names a font this system does not have.
    static NoteEditorFont resolvedForEditor(const QString &stored);

    friend bool operator==(const NoteEditorFont &, const NoteEditorFont &) = default;
};

} // namespace vossel
