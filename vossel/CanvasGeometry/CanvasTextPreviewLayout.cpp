#include "vossel/CanvasGeometry/CanvasTextPreviewLayout.h"

#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteLinkMarkup.h"
#include "vossel/TextEditing/NoteWritingStyler.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <QTextOption>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>

namespace vossel {

namespace {

class FontEngine final : public CanvasTextPreviewLayout::Engine
{
public:
    int lineCount(const QString &text, double width) override
    {
        if (!QGuiApplication::instance())
            return estimatedLines(text, width);
        int lines = 0;
        const auto paragraphs = text.split(QLatin1Char('\n'));
        for (const auto &paragraph : paragraphs) {
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            int here = 0;
            for (;;) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                ++here;
            }
            layout.endLayout();
            lines += std::max(here, 1);
        }
        return std::max(lines, 1);
    }

    // Each paragraph wrapped at the width; every line takes the preview line height plus
    // the line spacing of 3; the height is the bottom rounded up, plus 4.
    CanvasTextPreviewLayout::Typeset typeset(const QString &text, double width, int lineLimit) override
    {
        if (!QGuiApplication::instance())
            return Engine::typeset(text, width, lineLimit);
        int lines = 0;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QFont preview = font();
        for (const auto &paragraph : text.split(QLatin1Char('\n'))) {
            if (lineLimit > 0 && lines >= lineLimit)
                break;
            QTextLayout layout(paragraph, preview);
            layout.setTextOption(option);
            layout.beginLayout();
            int here = 0;
            for (;;) {
                if (lineLimit > 0 && lines + here >= lineLimit)
                    break;
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                ++here;
            }
            layout.endLayout();
            lines += std::max(here, 1);
        }
        lines = std::max(lines, 1);
        if (lineLimit > 0)
            lines = std::min(lines, lineLimit);
        const double bottom = lines * (oneLineHeight() + lineSpacing);
        return {lines, std::ceil(bottom) + 4};
    }

    double oneLineHeight() override
    {
        if (m_lineHeight == 0) {
            if (QGuiApplication::instance())
                m_lineHeight = std::ceil(QFontMetricsF(font()).lineSpacing()) + 1;
            else
                m_lineHeight = 18;
        }
        return m_lineHeight;
    }

private:
    static QFont font()
    {
        QFont f(QStringLiteral("Noto Sans CJK KR"));
        f.setPixelSize(12);
        return f;
    }

    // Without a GUI application there are no fonts: a 12-point cell per character.
    static int estimatedLines(const QString &text, double width)
    {
        const int perLine = std::max(1, int(width / 12));
        int lines = 0;
        for (const auto &paragraph : text.split(QLatin1Char('\n')))
            lines += std::max<int>(1, int((paragraph.size() + perLine - 1) / perLine));
        return std::max(lines, 1);
    }

    static constexpr double lineSpacing = 3;
    double m_lineHeight = 0;
};

// The memo, the caller's key suffix and the character budget (-1: the complete body).
struct LayoutKey
{
    QUuid id;
    QString suffix;
    qsizetype budget = -1;
    friend bool operator==(const LayoutKey &, const LayoutKey &) = default;
};

struct LayoutKeyHash
{
    size_t operator()(const LayoutKey &key) const
    {
        return qHashMulti(0, key.id, key.suffix, key.budget);
    }
};

// One memo's layouts for one key: up to eight widths and options of one revision.
struct CachedLayouts
{
    double revision = 0;
    QString body; // the body the preview text was made from
    QString text;
    std::map<CanvasTextPreviewLayout::CacheKey, CanvasTextPreviewLayout> layouts;
    std::vector<CanvasTextPreviewLayout::CacheKey> order; // oldest first

    qsizetype cost() const
    {
        return std::min<qsizetype>((2 * text.size() + 256) * qsizetype(std::max<size_t>(layouts.size(), 1)), 65536);
    }
};

// The layout cache: least recently used entries go first once the count or the cost
// limit is passed.
class LayoutCache
{
public:
    CachedLayouts *find(const LayoutKey &key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, found->second);
        return &found->second->second;
    }
    void store(const LayoutKey &key, CachedLayouts entry)
    {
        erase(key);
        m_order.emplace_front(key, std::move(entry));
        m_index[key] = m_order.begin();
        m_cost += m_order.front().second.cost();
        trim();
    }
    void clear()
    {
        m_order.clear();
        m_index.clear();
        m_cost = 0;
    }
    qsizetype count() const { return qsizetype(m_index.size()); }

private:
    void erase(const LayoutKey &key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        m_cost -= found->second->second.cost();
        m_order.erase(found->second);
        m_index.erase(found);
    }
    void trim()
    {
        while (!m_order.empty()
               && (count() > CanvasTextPreviewLayout::layoutCacheCountLimit
                   || m_cost > CanvasTextPreviewLayout::layoutCacheCostLimit))
            erase(m_order.back().first);
    }

    using Node = std::pair<LayoutKey, CachedLayouts>;
    std::list<Node> m_order;
    std::unordered_map<LayoutKey, std::list<Node>::iterator, LayoutKeyHash> m_index;
    qsizetype m_cost = 0;
};

LayoutCache &layoutCache()
{
    static LayoutCache cache;
    return cache;
}

// Raised by clearCaches(): a prewarm started before drops its results.
quint64 &cacheGeneration()
{
    static quint64 generation = 0;
    return generation;
}

void insertLayout(const LayoutKey &key, CachedLayouts updated, const CanvasTextPreviewLayout::CacheKey &cacheKey,
                  const CanvasTextPreviewLayout &result)
{
    updated.order.erase(std::remove(updated.order.begin(), updated.order.end(), cacheKey), updated.order.end());
    updated.order.push_back(cacheKey);
    updated.layouts[cacheKey] = result;
    while (updated.order.size() > size_t(CanvasTextPreviewLayout::layoutsPerEntry)) {
        updated.layouts.erase(updated.order.front());
        updated.order.erase(updated.order.begin());
    }
    layoutCache().store(key, std::move(updated));
}

quint64 &typesets()
{
    static quint64 count = 0;
    return count;
}

std::shared_ptr<CanvasTextPreviewLayout::Engine> &installedEngine()
{
    static std::shared_ptr<CanvasTextPreviewLayout::Engine> engine = std::make_shared<FontEngine>();
    return engine;
}

} // namespace

void CanvasTextPreviewLayout::setEngine(std::shared_ptr<Engine> engine)
{
    installedEngine() = engine ? std::move(engine) : std::make_shared<FontEngine>();
    clearCaches();
}

void CanvasTextPreviewLayout::clearCaches()
{
    layoutCache().clear();
    ++cacheGeneration();
}

quint64 CanvasTextPreviewLayout::typesetCount()
{
    return typesets();
}

CanvasTextPreviewLayout::Typeset CanvasTextPreviewLayout::Engine::typeset(const QString &text, double width, int lineLimit)
{
    int lines = std::max(lineCount(text, width), 1);
    if (lineLimit > 0)
        lines = std::min(lines, lineLimit);
    return {lines, lines * oneLineHeight()};
}

double CanvasTextPreviewLayout::normalizedWidth(double width)
{
    double w = std::isfinite(width) ? std::clamp(width, 1.0, 4096.0) : 212.0;
    return std::floor(w * 2) / 2;
}

qsizetype CanvasTextPreviewLayout::characterBudget(int lineLimit)
{
    if (lineLimit == 1)
        return 512;
    if (lineLimit >= 2 && lineLimit <= 10)
        return 2048;
    return 4096;
}

QString CanvasTextPreviewLayout::previewText(const QString &body, bool complete, qsizetype budget)
{
    QString text = complete ? body : body.left(budget);
    // A pair of surrogates cut in half reads as one replacement character.
    if (!complete && !text.isEmpty() && text.back().isHighSurrogate())
        text.back() = QChar::ReplacementCharacter;
    qsizetype start = 0;
    while (start < text.size() && (text[start].isSpace() || text[start] == u'\n' || text[start] == u'\r'))
        ++start;
    text.remove(0, start);
    return text.isEmpty() ? placeholderText : text;
}

QString CanvasTextPreviewLayout::displayedText(const QString &previewText, bool formatted)
{
    QString text = previewText;
    if (formatted && std::any_of(text.begin(), text.end(), [](QChar c) { return NoteWritingStyler::isMarker(c.unicode()); })) {
        // The markers the styler hides take no room in the preview; last range first.
        NoteWritingStyler styler;
        std::vector<std::pair<qsizetype, qsizetype>> hidden;
        qsizetype at = 0;
        while (at < text.size()) {
            qsizetype end = text.indexOf(u'\n', at);
            end = end < 0 ? text.size() : end + 1;
            const auto paragraph = styler.styleParagraph(QStringView(text).mid(at, end - at));
            for (const NoteTextRange &r : paragraph.hidden)
                hidden.emplace_back(at + r.location, r.length);
            at = end;
        }
        std::sort(hidden.begin(), hidden.end());
        for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
            text.remove(it->first, it->second);
    }
    // Link markup shows its title alone.
    const auto links = NoteLinkMarkup::matches(text);
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        text.replace(it->range.location, it->range.length, text.mid(it->titleRange.location, it->titleRange.length));
    return text;
}

CanvasTextPreviewLayout::Engine &CanvasTextPreviewLayout::engine()
{
    return *installedEngine();
}

double CanvasTextPreviewLayout::oneLineHeight()
{
    return engine().oneLineHeight();
}

CanvasTextPreviewLayout CanvasTextPreviewLayout::layout(const Note &note, int lineLimit, bool formatted,
                                                        bool completeText, const QString &cacheKeySuffix, double width)
{
    const double w = normalizedWidth(width);
    const int limit = std::max(lineLimit, 0);
    const CacheKey cacheKey{int(std::lround(w * 2)), limit, formatted};
    const qsizetype budget = characterBudget(limit);
    const LayoutKey key{note.id, cacheKeySuffix, completeText ? -1 : budget};
    const double revision = note.updatedAt.secondsSince2001();

    LayoutCache &cache = layoutCache();
    CachedLayouts *entry = cache.find(key);
    // The body is compared too, so a body changed without a new revision is measured again.
    if (entry && (entry->revision != revision || entry->body != note.body))
        entry = nullptr;
    if (entry) {
        const auto found = entry->layouts.find(cacheKey);
        if (found != entry->layouts.end())
            return found->second;
    }
    const QString text = entry ? entry->text : previewText(note.body, completeText, budget);

    ++typesets();
    const Typeset measured = engine().typeset(displayedText(text, formatted), w, limit);
    CanvasTextPreviewLayout result;
    result.text = text;
    result.width = w;
    result.lineLimit = limit;
    result.formatted = formatted;
    result.lineCount = std::max(measured.lineCount, 1);
    result.height = measured.height;

    insertLayout(key, entry ? *entry : CachedLayouts{revision, note.body, text, {}, {}}, cacheKey, result);
    return result;
}

void CanvasTextPreviewLayout::prewarm(const std::vector<Note> &notes, double width, int lineLimit, bool formatted,
                                      bool complete, std::function<void()> done)
{
    struct Pending
    {
        LayoutKey key;
        double revision = 0;
        std::optional<double> priorRevision;
        QString body;
        QString text;
        QString displayed;
        Typeset measured;
    };
    const double w = normalizedWidth(width);
    const int limit = std::max(lineLimit, 0);
    const CacheKey cacheKey{int(std::lround(w * 2)), limit, formatted};
    const qsizetype budget = characterBudget(limit);
    auto pending = std::make_shared<std::vector<Pending>>();
    std::vector<LayoutKey> seen;
    for (const Note &note : notes) {
        const LayoutKey key{note.id, QString(), complete ? -1 : budget};
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        const double revision = note.updatedAt.secondsSince2001();
        Pending item{key, revision, std::nullopt, note.body, {}, {}, {}};
        if (CachedLayouts *entry = layoutCache().find(key)) {
            if (entry->revision == revision && entry->body == note.body) {
                if (entry->layouts.count(cacheKey))
                    continue;
                item.text = entry->text;
            }
            item.priorRevision = entry->revision;
        }
        if (item.text.isNull())
            item.text = previewText(note.body, complete, budget);
        item.displayed = displayedText(item.text, formatted);
        pending->push_back(std::move(item));
    }
    if (pending->empty()) {
        if (done)
            done();
        return;
    }
    std::shared_ptr<Engine> measurer = installedEngine();
    measurer->oneLineHeight(); // settled here, so the workers only read it
    const quint64 generation = cacheGeneration();
    const auto apply = [pending, cacheKey, w, limit, formatted, generation, done] {
        if (generation == cacheGeneration()) {
            for (const Pending &item : *pending) {
                ++typesets();
                CanvasTextPreviewLayout result{item.text, w, item.measured.height, std::max(item.measured.lineCount, 1),
                                               limit, formatted};
                CachedLayouts *entry = layoutCache().find(item.key);
                if (entry && entry->revision == item.revision && entry->body == item.body) {
                    insertLayout(item.key, *entry, cacheKey, result);
                    continue;
                }
                // An entry stored meanwhile for another revision wins over this older work.
                if (entry && (!item.priorRevision || entry->revision != *item.priorRevision))
                    continue;
                insertLayout(item.key, CachedLayouts{item.revision, item.body, item.text, {}, {}}, cacheKey, result);
            }
        }
        if (done)
            done();
    };
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        for (Pending &item : *pending)
            item.measured = measurer->typeset(item.displayed, w, limit);
        apply();
        return;
    }
    QThreadPool::globalInstance()->start([pending, measurer, w, limit, apply, app] {
        for (Pending &item : *pending)
            item.measured = measurer->typeset(item.displayed, w, limit);
        QMetaObject::invokeMethod(app, apply, Qt::QueuedConnection);
    });
}

void CanvasTextPreviewLayout::prewarm(const std::vector<Note> &notes, std::function<void()> done)
{
    std::map<double, std::vector<Note>> groups;
    for (const Note &note : notes) {
        if (YouTubeVideo::first(note.body) || (note.images && !note.images->empty()))
            continue;
        const double card = note.canvasWidth && *note.canvasWidth >= 240 && *note.canvasWidth <= 960 ? *note.canvasWidth : 240;
        groups[card - 28].push_back(note);
    }
    if (groups.empty()) {
        if (done)
            done();
        return;
    }
    auto remaining = std::make_shared<size_t>(groups.size());
    for (const auto &[width, group] : groups)
        prewarm(group, width, 0, false, true, [remaining, done] {
            if (--*remaining == 0 && done)
                done();
        });
}

} // namespace vossel
