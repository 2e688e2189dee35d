#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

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

    // The result of typesetting one preview text.
    struct Typeset
    {
        int lineCount = 1;
        double height = 0;
    };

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
        // Lines (at most `lineLimit` when positive) and height of the text at `width`. The
        // default stacks whole lines of oneLineHeight(); the font engine measures.
        virtual Typeset typeset(const QString &text, double width, int lineLimit);
    };

    // Width in half points, line limit and formatting: one layout of a memo's entry.
    struct CacheKey
    {
        int width = 0;
        int lineLimit = 0;
        bool formatted = false;
        friend bool operator==(const CacheKey &, const CacheKey &) = default;
        friend auto operator<=>(const CacheKey &, const CacheKey &) = default;
    };

    static inline const QString placeholderText = QStringLiteral("지금 떠오른 생각을 적어보세요.");
    static constexpr int layoutsPerEntry = 8;
    static constexpr qsizetype layoutCacheCountLimit = 2048;
    static constexpr qsizetype layoutCacheCostLimit = 20 * 1024 * 1024;

    // A usable width: 212 when not finite, within 1...4096, rounded down to half points.
    static double normalizedWidth(double width);
    // UTF-16 units typeset without `complete`: 512 for one line, 2048 up to ten, else 4096.
    static qsizetype characterBudget(int lineLimit);
    // The text a card shows for a body: leading white space and line breaks dropped, cut to
    // the budget unless complete (a split surrogate pair repaired), the placeholder if empty.
    static QString previewText(const QString &body, bool complete, qsizetype budget);
    // The text as drawn: formatting markers the styler hides removed when formatted, link
    // markup shown as its title.
    static QString displayedText(const QString &previewText, bool formatted);
    // Typesets performed by layout() since the process started; a cached answer adds none.
    static quint64 typesetCount();
    // Forgets every cached layout (a new engine measures differently).
    static void clearCaches();

    // Lays out the memo's body (or its excerpt) at `width`, clamped into 1...4096 and
    // rounded down to half points. `lineLimit` 0 means no limit. Main thread.
    static CanvasTextPreviewLayout layout(const Note &note, int lineLimit, bool formatted, bool completeText,
                                          const QString &cacheKeySuffix, double width);
    static double oneLineHeight();

    // Fills the caches for many memos at once: the typesetting runs on the thread pool,
    // the results are stored on the main thread unless a newer layout of the memo was stored
    // meanwhile (or the caches were cleared); `done` runs after that. A memo listed twice
    // is typeset once. Main thread.
    static void prewarm(const std::vector<Note> &notes, double width, int lineLimit, bool formatted, bool complete,
                        std::function<void()> done = nullptr);
    // The canvas cards of these memos, grouped by their text widths; image and video memos,
    // whose faces show no text preview, are left out.
    static void prewarm(const std::vector<Note> &notes, std::function<void()> done = nullptr);

    // Replaces the engine; none restores the font engine.
    static void setEngine(std::shared_ptr<Engine> engine);
    static Engine &engine();

    friend bool operator==(const CanvasTextPreviewLayout &, const CanvasTextPreviewLayout &) = default;
};

} // namespace vossel
