#include "VosselCore/Note/NoteTagCatalog.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/NoteTagRules.h"

#include <QSet>
#include <algorithm>

namespace vossel {

namespace {

// An alias chain longer than this many keys is given up.
constexpr qsizetype maximumAliasKeys = 64;

QSet<QString> normalizedKeys(const std::vector<QString> &tags)
{
    QSet<QString> keys;
    for (const QString &tag : tags)
        if (const std::optional<QString> normalized = NoteTagRules::normalize(tag))
            keys.insert(NoteTagRules::key(*normalized));
    return keys;
}

} // namespace

bool tagOrderLess(QStringView a, QStringView b)
{
    const int localized = text::localizedStandardCompare(a, b);
    if (localized != 0)
        return localized < 0;
    return text::compareCodePointOrder(a, b) < 0;
}

void sortInTagOrder(std::vector<QString> &labels)
{
    std::stable_sort(labels.begin(), labels.end(), [](const QString &a, const QString &b) { return tagOrderLess(a, b); });
}

bool NoteTagCatalog::CodePointLess::operator()(const QString &a, const QString &b) const
{
    return text::compareCodePointOrder(a, b) < 0;
}

NoteTagCatalog::Metadata NoteTagCatalog::metadataOf(const Note &note, NormalizedTags *normalizedTags)
{
    const auto normalizedOf = [&](const QString &tag) -> std::optional<std::pair<QString, QString>> {
        if (normalizedTags) {
            if (const auto found = normalizedTags->find(tag); found != normalizedTags->end())
                return found->second;
        }
        std::optional<std::pair<QString, QString>> result;
        if (std::optional<QString> normalized = NoteTagRules::normalize(tag)) {
            QString k = NoteTagRules::key(*normalized);
            result.emplace(std::move(*normalized), std::move(k));
        }
        if (normalizedTags)
            normalizedTags->emplace(tag, result);
        return result;
    };
    std::map<QString, QString> labels;
    const size_t count = std::min(note.tags.size(), size_t(NoteTagRules::maximumVisibleTags));
    for (size_t i = 0; i < count; ++i) {
        const auto normalized = normalizedOf(note.tags[i]);
        if (!normalized)
            continue;
        const auto &[label, k] = *normalized;
        const auto found = labels.find(k);
        if (found == labels.end())
            labels.emplace(k, label);
        else if (text::compareCodePointOrder(label, found->second) < 0)
            found->second = label;
    }

    QSet<QString> manualKeys;
    QSet<QString> attachmentKeys;
    if (note.tagPolicy) {
        manualKeys = normalizedKeys(note.tagPolicy->manualTags);
        if (note.tagPolicy->attachmentTags)
            attachmentKeys = normalizedKeys(*note.tagPolicy->attachmentTags);
    }

    Metadata metadata;
    metadata.archived = note.archivedAt.has_value();
    for (auto &[k, label] : labels) {
        Origin origin = Origin::other;
        if (manualKeys.contains(k))
            origin = Origin::manual;
        else if (note.tagPolicy && !attachmentKeys.contains(k))
            origin = Origin::ai;
        metadata.tags.emplace(k, Tag{std::move(label), origin});
    }
    return metadata;
}

void NoteTagCatalog::adjust(Inventory &inventory, const std::map<QString, Tag> &tags, int delta)
{
    if (tags.empty())
        return;
    inventory.cache.reset();
    inventory.noteCountCache.reset();
    for (const auto &[k, tag] : tags) {
        Counts &counts = inventory.counts[k];
        LabelCounts &labels = tag.origin == Origin::manual ? counts.manual
                            : tag.origin == Origin::ai     ? counts.ai
                                                           : counts.other;
        const auto found = labels.find(tag.label);
        const int value = (found == labels.end() ? 0 : found->second) + delta;
        if (value <= 0) {
            if (found != labels.end())
                labels.erase(found);
        } else {
            labels[tag.label] = value;
        }
        if (counts.manual.empty() && counts.ai.empty() && counts.other.empty())
            inventory.counts.erase(k);
    }
}

std::optional<QString> NoteTagCatalog::firstLabel(const Counts &counts)
{
    for (const LabelCounts *labels : {&counts.manual, &counts.ai, &counts.other})
        if (!labels->empty())
            return labels->begin()->first;
    return std::nullopt;
}

NoteTagCatalog::Inventory &NoteTagCatalog::inventory(Scope scope)
{
    switch (scope) {
    case Scope::active:
        return m_active;
    case Scope::archived:
        return m_archived;
    case Scope::all:
        break;
    }
    return m_all;
}

void NoteTagCatalog::replace(const std::vector<Note> &notes)
{
    *this = NoteTagCatalog();
    // Most memos share a few tags: normalise and key each distinct text once.
    NormalizedTags normalized;
    for (const Note &note : notes)
        update(note, &normalized);
}

void NoteTagCatalog::update(const Note &note)
{
    update(note, nullptr);
}

void NoteTagCatalog::update(const Note &note, NormalizedTags *normalized)
{
    Metadata metadata = metadataOf(note, normalized);
    if (metadata.tags.empty()) {
        remove(note.id);
        return;
    }
    std::optional<Metadata> previous;
    if (const auto found = m_metadata.find(note.id); found != m_metadata.end()) {
        if (found->second == metadata)
            return;
        previous = std::move(found->second);
        found->second = metadata;
    } else {
        m_metadata.emplace(note.id, metadata);
    }
    if (previous) {
        adjust(m_all, previous->tags, -1);
        adjust(inventoryOf(*previous), previous->tags, -1);
    }
    adjust(m_all, metadata.tags, +1);
    adjust(inventoryOf(metadata), metadata.tags, +1);
}

void NoteTagCatalog::remove(const QUuid &noteID)
{
    const auto found = m_metadata.find(noteID);
    if (found == m_metadata.end())
        return;
    const Metadata previous = std::move(found->second);
    m_metadata.erase(found);
    adjust(m_all, previous.tags, -1);
    adjust(inventoryOf(previous), previous.tags, -1);
}

std::map<QString, int> NoteTagCatalog::noteCounts(Scope scope)
{
    Inventory &inv = inventory(scope);
    if (!inv.noteCountCache) {
        std::map<QString, int> counts;
        for (const auto &[k, c] : inv.counts) {
            int sum = 0;
            for (const LabelCounts *labels : {&c.manual, &c.ai, &c.other})
                for (const auto &entry : *labels)
                    sum += entry.second;
            counts.emplace(k, sum);
        }
        inv.noteCountCache = std::move(counts);
    }
    return *inv.noteCountCache;
}

NoteTagCatalog::Groups NoteTagCatalog::groups(Scope scope)
{
    Inventory &inv = inventory(scope);
    if (!inv.cache) {
        Groups groups;
        for (const auto &[k, c] : inv.counts) {
            if (!c.manual.empty())
                groups.manual.push_back(c.manual.begin()->first);
            else if (!c.ai.empty())
                groups.ai.push_back(c.ai.begin()->first);
            else
                groups.other.push_back(c.other.begin()->first);
        }
        sortInTagOrder(groups.manual);
        sortInTagOrder(groups.ai);
        sortInTagOrder(groups.other);
        groups.all = groups.manual;
        groups.all.insert(groups.all.end(), groups.ai.begin(), groups.ai.end());
        groups.all.insert(groups.all.end(), groups.other.begin(), groups.other.end());
        sortInTagOrder(groups.all);
        inv.cache = std::move(groups);
    }
    return *inv.cache;
}

std::vector<QString> NoteTagCatalog::canonicalized(const std::vector<QString> &tags,
                                                   const std::map<QString, QString> &aliases) const
{
    std::vector<QString> out;
    QSet<QString> produced;
    for (const QString &tag : tags) {
        const std::optional<QString> normalized = NoteTagRules::normalize(tag);
        if (!normalized)
            continue;

        QString current = *normalized;
        QString result;
        bool labelStep = true;
        bool followed = false;
        QSet<QString> visited;
        while (true) {
            const QString k = NoteTagRules::key(current);
            if (visited.contains(k)) { // an alias cycle
                result = *normalized;
                break;
            }
            visited.insert(k);
            const auto alias = aliases.find(k);
            const std::optional<QString> target =
                alias == aliases.end() ? std::nullopt : NoteTagRules::normalize(alias->second);
            if (!target) {
                result = current;
                labelStep = !followed;
                break;
            }
            if (NoteTagRules::key(*target) == k) { // only another written form of the same tag
                result = *target;
                labelStep = false;
                break;
            }
            if (visited.size() >= maximumAliasKeys) {
                result = *normalized;
                break;
            }
            current = *target;
            followed = true;
        }

        if (labelStep) {
            const auto counts = m_all.counts.find(NoteTagRules::key(result));
            if (counts != m_all.counts.end())
                if (std::optional<QString> label = firstLabel(counts->second))
                    result = *label;
        }
        const QString resultKey = NoteTagRules::key(result);
        if (produced.contains(resultKey))
            continue;
        produced.insert(resultKey);
        out.push_back(result);
    }
    return out;
}

} // namespace vossel
