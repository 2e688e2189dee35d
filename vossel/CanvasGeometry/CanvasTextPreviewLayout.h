#pragma once

#include <QString>
#include <memory>

namespace vossel {

struct Note;

// A memo body measured as the card shows it: plain text in the 12-point preview font.
// The styled preview replaces the engine later; callers only see this value.
struct CanvasTextPreviewLayout
{
    QString text;
    double width = 0;
    double height = 0;
    int lineCount = 0;
    int lineLimit = 0;
    bool formatted = false;

    // Line breaking in the preview font. Tests install a fixed engine so that sizes do
    // not depend on the fonts of the machine.
    class Engine
    {
    public:
        virtual ~Engine() = default;
        // Lines `text` takes when wrapped at `width`; an empty text takes one.
        virtual int lineCount(const QString &text, double width) = 0;
        // The ceiling of the font's line height, plus 1.
        virtual double oneLineHeight() = 0;
    };

    // Lays out the memo's body (or its excerpt) at `width`, clamped into 1...4096 and
    // rounded down to half points. `lineLimit` 0 means no limit. Main thread.
    static CanvasTextPreviewLayout layout(const Note &note, int lineLimit, bool formatted, bool completeText,
                                          const QString &cacheKeySuffix, double width);
    static double oneLineHeight();

    // Replaces the engine; none restores the font engine.
    static void setEngine(std::shared_ptr<Engine> engine);
    static Engine &engine();

    friend bool operator==(const CanvasTextPreviewLayout &, const CanvasTextPreviewLayout &) = default;
};

} // namespace vossel
