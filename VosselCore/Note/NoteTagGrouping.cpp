#include "VosselCore/Note/NoteTagGrouping.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/NoteTagCatalog.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vossel::NoteTagGrouping {

namespace {

// A tag key with the forms that carrying tests need.
struct Key
{
    QString key;
    qsizetype count = 0; // graphemes
    bool hasSpace = false;
    QString joined;
    bool isLatinOrDigit = false;
    QString prefix;
    QString suffix;
    QString middle;

    explicit Key(const QString &k)
        : key(k), count(text::graphemeCount(k)), hasSpace(k.contains(u' ')), joined(QString(k).remove(u' ')),
          prefix(k + u' '), suffix(u' ' + k), middle(u' ' + k + u' ')
    {
        for (QStringView g : text::graphemes(k))
            if (g.size() == 1 && g.front().unicode() < 0x80
                && ((g.front() >= u'a' && g.front() <= u'z') || (g.front() >= u'A' && g.front() <= u'Z')
                    || (g.front() >= u'0' && g.front() <= u'9'))) {
                isLatinOrDigit = true;
                break;
            }
    }
};

// Whole characters of `needle` appear in `text` in a row (canonically compared).
bool containsCharacters(QStringView text, QStringView needle)
{
    const auto hay = text::graphemes(text);
    const auto wanted = text::graphemes(needle);
    if (wanted.empty())
        return true;
    if (wanted.size() > hay.size())
        return false;
    for (size_t start = 0; start + wanted.size() <= hay.size(); ++start) {
        size_t i = 0;
        while (i < wanted.size() && text::canonicallyEqual(hay[start + i], wanted[i]))
            ++i;
        if (i == wanted.size())
            return true;
    }
    return false;
}

bool keyCarries(const Key &a, const Key &b)
{
    if (b.key.isEmpty())
        return false;
    if (a.count <= b.count)
        return false;
    if (!b.hasSpace && a.joined == b.key)
        return true;
    if (text::hasPrefix(a.key, b.prefix) || text::hasSuffix(a.key, b.suffix) || containsCharacters(a.key, b.middle))
        return true;
    if (b.count < 2 || b.isLatinOrDigit)
        return false;
    return containsCharacters(a.key, b.key);
}

QString displayForm(const QString &tag)
{
    return NoteTagRules::normalize(tag).value_or(tag);
}

std::vector<QString> sortedInTagOrder(std::vector<QString> tags)
{
    sortInTagOrder(tags);
    return tags;
}

} // namespace

QString groupLabel(const QString &tag)
{
    const QString display = displayForm(tag);
    QString first;
    for (QStringView g : text::graphemes(display)) {
        if (g == u" ") {
            if (first.isEmpty())
                continue;
            break;
        }
        first.append(g);
    }
    return first.isEmpty() ? display : first;
}

QString groupKey(const QString &tag)
{
    return NoteTagRules::key(groupLabel(tag));
}

bool carries(const QString &member, const QString &group)
{
    return keyCarries(Key(NoteTagRules::key(member)), Key(NoteTagRules::key(group)));
}

std::vector<QString> members(const QString &label, const std::vector<QString> &among)
{
    const QString g = NoteTagRules::key(label);
    const Key groupRecord(g);
    std::vector<QString> keys;
    keys.reserve(among.size());
    for (const QString &tag : among)
        keys.push_back(NoteTagRules::key(tag));

    if (std::find(keys.begin(), keys.end(), g) != keys.end()) {
        std::vector<QString> same;
        std::vector<QString> carrying;
        for (size_t i = 0; i < among.size(); ++i) {
            if (keys[i] == g)
                same.push_back(among[i]);
            else if (keyCarries(Key(keys[i]), groupRecord))
                carrying.push_back(among[i]);
        }
        sortInTagOrder(carrying);
        same.insert(same.end(), carrying.begin(), carrying.end());
        return same;
    }

    std::vector<QString> grouped;
    for (const QString &tag : among)
        if (groupKey(tag) == g)
            grouped.push_back(tag);
    return sortedInTagOrder(std::move(grouped));
}

std::vector<SidebarTagEntry> entries(const std::vector<QString> &tags)
{
    struct Distinct
    {
        QString display;
        Key record;
        QString groupKey;
    };
    std::vector<Distinct> distinct;
    QSet<QString> seen;
    for (const QString &tag : tags) {
        QString display = displayForm(tag);
        const QString k = NoteTagRules::key(display);
        if (seen.contains(k))
            continue;
        seen.insert(k);
        QString group = groupKey(display);
        distinct.push_back(Distinct{std::move(display), Key(k), std::move(group)});
    }
    const size_t n = distinct.size();

    // First-word buckets of tags whose first word is not itself a tag.
    QHash<QString, std::vector<size_t>> buckets;
    for (size_t i = 0; i < n; ++i)
        if (!seen.contains(distinct[i].groupKey))
            buckets[distinct[i].groupKey].push_back(i);
    const auto bucketSize = [&](size_t i) {
        const auto found = buckets.constFind(distinct[i].groupKey);
        return found == buckets.constEnd() ? size_t(0) : found->size();
    };

    // Heads: shortest keys first; a tag carrying a chosen head is shown inside its entry.
    std::vector<size_t> byLength(n);
    for (size_t i = 0; i < n; ++i)
        byLength[i] = i;
    std::stable_sort(byLength.begin(), byLength.end(),
                     [&](size_t a, size_t b) { return distinct[a].record.count < distinct[b].record.count; });
    std::vector<bool> isHead(n, false);
    std::vector<size_t> heads;
    for (size_t i : byLength) {
        if (bucketSize(i) > 1)
            continue;
        if (std::any_of(heads.begin(), heads.end(),
                        [&](size_t h) { return keyCarries(distinct[i].record, distinct[h].record); }))
            continue;
        isHead[i] = true;
        heads.push_back(i);
    }

    std::vector<std::pair<size_t, SidebarTagEntry>> emitted;
    QSet<QString> emittedBuckets;
    for (size_t i = 0; i < n; ++i) {
        if (bucketSize(i) > 1) {
            const QString &group = distinct[i].groupKey;
            if (emittedBuckets.contains(group))
                continue;
            emittedBuckets.insert(group);
            std::vector<QString> memberForms;
            for (size_t j : buckets.value(group))
                memberForms.push_back(distinct[j].display);
            emitted.emplace_back(i, SidebarTagEntry{groupLabel(distinct[i].display), sortedInTagOrder(memberForms)});
        } else if (isHead[i]) {
            size_t position = i;
            std::vector<QString> carried;
            for (size_t j = 0; j < n; ++j)
                if (keyCarries(distinct[j].record, distinct[i].record)) {
                    position = std::min(position, j);
                    carried.push_back(distinct[j].display);
                }
            std::vector<QString> memberForms{distinct[i].display};
            for (QString &form : sortedInTagOrder(std::move(carried)))
                memberForms.push_back(std::move(form));
            emitted.emplace_back(position, SidebarTagEntry{distinct[i].display, std::move(memberForms)});
        }
    }
    std::stable_sort(emitted.begin(), emitted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    std::vector<SidebarTagEntry> out;
    out.reserve(emitted.size());
    for (auto &entry : emitted)
        out.push_back(std::move(entry.second));
    return out;
}

} // namespace vossel::NoteTagGrouping
