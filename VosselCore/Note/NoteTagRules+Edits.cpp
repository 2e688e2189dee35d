// The user's tag edits and the derived sources' edits of a memo's shown tags and policy.
#include "VosselCore/Note/NoteTagRules.h"

#include "VosselCore/Note/Note.h"

#include <QSet>
#include <algorithm>

namespace vossel::NoteTagRules {

namespace {

// Most incoming tags of one derived source looked at in one call.
constexpr size_t maximumIncomingTags = 100;

QSet<QString> keysOf(const std::vector<QString> &tags)
{
    QSet<QString> keys;
    for (const QString &tag : tags)
        keys.insert(key(tag));
    return keys;
}

QSet<QString> keysOf(const std::optional<std::vector<QString>> &tags)
{
    return tags ? keysOf(*tags) : QSet<QString>{};
}

bool hasKey(const std::vector<QString> &tags, const QString &k)
{
    return std::any_of(tags.begin(), tags.end(), [&](const QString &t) { return key(t) == k; });
}

std::vector<QString> withoutKeys(std::vector<QString> tags, const QSet<QString> &keys)
{
    std::erase_if(tags, [&](const QString &t) { return keys.contains(key(t)); });
    return tags;
}

std::vector<QString> firstEntries(std::vector<QString> tags, size_t count)
{
    if (tags.size() > count)
        tags.resize(count);
    return tags;
}

void append(std::vector<QString> &to, const std::vector<QString> &tags)
{
    to.insert(to.end(), tags.begin(), tags.end());
}

void append(std::vector<QString> &to, const std::optional<std::vector<QString>> &tags)
{
    if (tags)
        append(to, *tags);
}

// The entries of a derived list whose key is shown; absent when nothing was there to keep.
std::optional<std::vector<QString>> keptIfShown(const std::optional<std::vector<QString>> &tags,
                                                const std::vector<QString> &shown)
{
    if (!tags)
        return std::nullopt;
    const QSet<QString> shownKeys = keysOf(shown);
    std::vector<QString> kept = *tags;
    std::erase_if(kept, [&](const QString &t) { return !shownKeys.contains(key(t)); });
    return kept;
}

// Normalised, unique and shown; absent when none remains.
std::optional<std::vector<QString>> shownAnalysisTags(const std::vector<QString> &tags,
                                                      const std::vector<QString> &shown)
{
    const QSet<QString> shownKeys = keysOf(shown);
    std::vector<QString> kept = uniqueNormalizedTags(tags);
    std::erase_if(kept, [&](const QString &t) { return !shownKeys.contains(key(t)); });
    if (kept.empty())
        return std::nullopt;
    return kept;
}

void store(Note &note, const std::vector<QString> &shown, NoteTagPolicy policy)
{
    note.tags = representativeFirst(shown, policy);
    note.tagPolicy = std::move(policy);
}

} // namespace

NoteTagPolicy effectivePolicy(const Note &note)
{
    return effectivePolicy(note.tags, note.tagPolicy);
}

std::optional<QString> representative(const Note &note)
{
    for (const QString &tag : note.tags)
        if (std::optional<QString> normalized = normalize(tag))
            return normalized;
    return std::nullopt;
}

bool add(const QString &tag, Note &note)
{
    const std::optional<QString> normalized = normalize(tag);
    if (!normalized)
        return false;
    const QString k = key(*normalized);
    const NoteTagPolicy effective = effectivePolicy(note);
    std::vector<QString> shown = uniqueNormalizedTags(note.tags);

    QString added;
    const auto existing = std::find_if(shown.begin(), shown.end(), [&](const QString &t) { return key(t) == k; });
    if (existing != shown.end()) {
        added = *existing;
    } else {
        if (shown.size() >= size_t(maximumVisibleTags))
            return false;
        shown.push_back(*normalized);
        added = *normalized;
    }

    std::vector<QString> manual = effective.manualTags;
    if (!hasKey(manual, k))
        manual.push_back(added);
    const std::vector<QString> suppressed = withoutKeys(effective.suppressedTags, {k});
    const auto climber = retainedTags(effective.climberTags, shown, manual);

    store(note, shown,
          NoteTagPolicy{manual, suppressed, effective.attachmentTags, std::nullopt, std::nullopt, climber,
                        effective.representativeTag});
    return true;
}

void remove(const QString &tag, Note &note)
{
    const std::optional<QString> normalized = normalize(tag);
    if (!normalized)
        return;
    const QString k = key(*normalized);
    NoteTagPolicy policy = effectivePolicy(note);

    const std::vector<QString> shown = withoutKeys(uniqueNormalizedTags(note.tags), {k});
    policy.manualTags = withoutKeys(policy.manualTags, {k});
    if (policy.representativeTag && key(*policy.representativeTag) == k)
        policy.representativeTag.reset();
    policy.climberTags = retainedTags(policy.climberTags, shown, policy.manualTags);
    // A secure card's stored form allows no suppressed tag.
    if (!note.isSecureCard() && !hasKey(policy.suppressedTags, k))
        policy.suppressedTags.push_back(*normalized);
    policy.namedTags.reset();
    policy.fieldTags.reset();

    note.tags = shown;
    note.tagPolicy = std::move(policy);
}

bool rename(const QString &oldTag, const QString &newTag, Note &note)
{
    const std::optional<QString> oldNormalized = normalize(oldTag);
    const std::optional<QString> newNormalized = normalize(newTag);
    if (!oldNormalized || !newNormalized)
        return false;
    const QString oldKey = key(*oldNormalized);
    if (oldKey == key(*newNormalized))
        return false;
    if (!hasKey(note.tags, oldKey))
        return false;

    const QString &renamed = *newNormalized;
    note.tags = firstEntries(tagsReplacingKey(note.tags, oldKey, renamed), size_t(maximumVisibleTags));

    if (note.tagPolicy) {
        // Works on the stored policy and changes only what it renames.
        NoteTagPolicy &policy = *note.tagPolicy;
        policy.manualTags = tagsReplacingKey(policy.manualTags, oldKey, renamed);
        if (policy.namedTags)
            policy.namedTags = tagsReplacingKey(*policy.namedTags, oldKey, renamed);
        if (policy.fieldTags)
            policy.fieldTags = tagsReplacingKey(*policy.fieldTags, oldKey, renamed);
        if (policy.climberTags)
            policy.climberTags = retainedTags(tagsReplacingKey(*policy.climberTags, oldKey, renamed), note.tags,
                                              policy.manualTags);
        if (policy.representativeTag && key(*policy.representativeTag) == oldKey)
            policy.representativeTag = renamed;
    }
    return true;
}

bool reorder(const std::vector<QString> &wanted, Note &note)
{
    const std::vector<QString> current = uniqueNormalizedTags(note.tags);
    const std::vector<QString> order = uniqueNormalizedTags(wanted);
    if (order.empty())
        return false;
    if (keysOf(order) != keysOf(current))
        return false;

    std::vector<QString> shown;
    shown.reserve(order.size());
    for (const QString &tag : order) {
        const QString k = key(tag);
        shown.push_back(*std::find_if(current.begin(), current.end(), [&](const QString &t) { return key(t) == k; }));
    }

    NoteTagPolicy policy = effectivePolicy(note);
    const QString &lead = shown.front();
    if (note.isSecureCard()) {
        // A secure card shows exactly its manual tags, in order, and stores no
        // representative tag: anything else fails its metadata check and the store's guard.
        policy.manualTags = shown;
        policy.representativeTag.reset();
    } else {
        if (!hasKey(policy.manualTags, key(lead)))
            policy.manualTags.insert(policy.manualTags.begin(), lead);
        policy.representativeTag = lead;
    }
    policy.climberTags = retainedTags(policy.climberTags, shown, policy.manualTags);
    policy.namedTags = note.tagPolicy ? note.tagPolicy->namedTags : std::nullopt;
    policy.fieldTags = note.tagPolicy ? note.tagPolicy->fieldTags : std::nullopt;

    note.tags = shown;
    note.tagPolicy = std::move(policy);
    return true;
}

void applyAI(const std::vector<QString> &ai, const std::vector<QString> &named, const std::vector<QString> &fields,
             Note &note)
{
    if (note.isSecureCard())
        return;
    const NoteTagPolicy effective = effectivePolicy(note);
    const QSet<QString> suppressedKeys = keysOf(effective.suppressedTags);

    std::vector<QString> candidates = effective.manualTags;
    append(candidates, effective.attachmentTags);
    append(candidates, effective.climberTags);
    candidates.insert(candidates.end(), ai.begin(), ai.begin() + qsizetype(std::min(ai.size(), maximumIncomingTags)));
    const std::vector<QString> shown =
        firstEntries(withoutKeys(uniqueNormalizedTags(candidates), suppressedKeys), size_t(maximumVisibleTags));

    store(note, shown,
          NoteTagPolicy{effective.manualTags, effective.suppressedTags, effective.attachmentTags,
                        shownAnalysisTags(named, shown), shownAnalysisTags(fields, shown),
                        retainedTags(effective.climberTags, shown, effective.manualTags),
                        effective.representativeTag});
}

void applyClimber(const std::vector<QString> &climber, Note &note)
{
    if (note.isSecureCard())
        return;
    const NoteTagPolicy effective = effectivePolicy(note);
    const QSet<QString> oldClimberKeys = keysOf(effective.climberTags);
    const QSet<QString> suppressedKeys = keysOf(effective.suppressedTags);
    const QSet<QString> manualKeys = keysOf(effective.manualTags);
    const QSet<QString> attachmentKeys = keysOf(effective.attachmentTags);
    const QSet<QString> fixedKeys = manualKeys + attachmentKeys;

    // The climber's earlier share is withdrawn, but never a tag the user or the video owns.
    const std::vector<QString> shownBefore = uniqueNormalizedTags(note.tags);
    std::vector<QString> kept = shownBefore;
    std::erase_if(kept, [&](const QString &t) {
        const QString k = key(t);
        return oldClimberKeys.contains(k) && !fixedKeys.contains(k);
    });

    std::vector<QString> baseInput = effective.manualTags;
    append(baseInput, effective.attachmentTags);
    append(baseInput, kept);
    const std::vector<QString> base = withoutKeys(uniqueNormalizedTags(baseInput), suppressedKeys);
    const QSet<QString> baseKeys = keysOf(base);

    std::vector<QString> accepted;
    const std::vector<QString> incoming = firstEntries(climber, maximumIncomingTags);
    for (const QString &candidate : uniqueNormalizedTags(incoming)) {
        const QString k = key(candidate);
        if (suppressedKeys.contains(k) || manualKeys.contains(k))
            continue;
        if (baseKeys.contains(k) && !attachmentKeys.contains(k))
            continue;
        const auto shownAs = std::find_if(shownBefore.begin(), shownBefore.end(),
                                          [&](const QString &t) { return key(t) == k; });
        accepted.push_back(shownAs != shownBefore.end() ? *shownAs : candidate);
    }

    std::vector<QString> listInput = base;
    append(listInput, accepted);
    const std::vector<QString> shown = firstEntries(uniqueNormalizedTags(listInput), size_t(maximumVisibleTags));

    const std::optional<NoteTagPolicy> &stored = note.tagPolicy;
    store(note, shown,
          NoteTagPolicy{effective.manualTags, effective.suppressedTags, effective.attachmentTags,
                        keptIfShown(stored ? stored->namedTags : std::nullopt, shown),
                        keptIfShown(stored ? stored->fieldTags : std::nullopt, shown),
                        retainedTags(accepted, shown, effective.manualTags), effective.representativeTag});
}

void updateAttachmentTags(bool hasYouTube, Note &note)
{
    if (note.isSecureCard())
        return;
    if (!hasYouTube
        && (!note.tagPolicy || !note.tagPolicy->attachmentTags || note.tagPolicy->attachmentTags->empty()))
        return;

    const NoteTagPolicy effective = effectivePolicy(note);
    const QSet<QString> suppressedKeys = keysOf(effective.suppressedTags);
    const QSet<QString> manualKeys = keysOf(effective.manualTags);
    const QSet<QString> attachmentKeys = keysOf(effective.attachmentTags);
    const QSet<QString> climberKeys = keysOf(effective.climberTags);

    std::vector<QString> attachment;
    if (hasYouTube && !suppressedKeys.contains(key(youtubeTag)))
        attachment.push_back(youtubeTag);

    std::vector<QString> others = note.tags;
    std::erase_if(others, [&](const QString &t) {
        const QString k = key(t);
        return manualKeys.contains(k) || (attachmentKeys.contains(k) && !climberKeys.contains(k));
    });

    std::vector<QString> listInput = effective.manualTags;
    append(listInput, attachment);
    append(listInput, others);
    const std::vector<QString> shown =
        firstEntries(withoutKeys(uniqueNormalizedTags(listInput), suppressedKeys), size_t(maximumVisibleTags));

    store(note, shown,
          NoteTagPolicy{effective.manualTags, effective.suppressedTags,
                        attachment.empty() ? std::nullopt : std::optional(attachment), std::nullopt, std::nullopt,
                        retainedTags(effective.climberTags, shown, effective.manualTags),
                        effective.representativeTag});
}

} // namespace vossel::NoteTagRules
