#pragma once

#include "VosselCore/Note/NoteTagPolicy.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vossel {

struct Note;

// What a tag is, when two texts are the same tag, and the edits of a memo's tags.
// Every set, dictionary and de-duplication of tags is keyed by key().
namespace NoteTagRules {

// Most characters (grapheme clusters) in a tag.
inline constexpr int maximumTagLength = 40;
// Most tags a memo shows.
inline constexpr int maximumVisibleTags = 20;
// The tag of a memo that carries a video link.
inline const QString youtubeTag = QStringLiteral("Youtube");

// The canonical text of a tag, or nothing when the text cannot be a tag.
std::optional<QString> normalize(QStringView text);
// The comparison key of any text (a refused one included): its normalised form, or its
// NFC form when refused, case-folded without locale rules.
QString key(QStringView text);
// The texts normalised, refused ones dropped, the first of each key kept, in input order.
std::vector<QString> uniqueNormalizedTags(const std::vector<QString> &tags);

// --- user edits (the memo is changed in place; nothing changes on a false result) ---

// True when the memo now shows the tag; false when the tag is refused or the memo is full.
bool add(const QString &tag, Note &note);
void remove(const QString &tag, Note &note);
bool rename(const QString &oldTag, const QString &newTag, Note &note);
// Applies a new order of the same tags; the first becomes the representative tag.
bool reorder(const std::vector<QString> &wanted, Note &note);
// Every tag of oldKey replaced by newTag, then made unique.
std::vector<QString> tagsReplacingKey(const std::vector<QString> &tags, const QString &oldKey,
                                      const QString &newTag);

// --- derived sources (each call carries the source's complete current share) ---

void applyAI(const std::vector<QString> &ai, const std::vector<QString> &named,
             const std::vector<QString> &fields, Note &note);
void applyClimber(const std::vector<QString> &climber, Note &note);
void updateAttachmentTags(bool hasYouTube, Note &note);

// --- the effective policy and shared list rules ---

// The policy every edit starts from (the stored one cleaned up, or all shown tags manual).
NoteTagPolicy effectivePolicy(const Note &note);
NoteTagPolicy effectivePolicy(const std::vector<QString> &shownTags,
                              const std::optional<NoteTagPolicy> &policy);
// The candidates that may stay in a derived-source list: shown and not excluded.
std::optional<std::vector<QString>> retainedTags(const std::optional<std::vector<QString>> &candidates,
                                                 const std::vector<QString> &shown,
                                                 const std::vector<QString> &excluded);
// The tags with the policy's representative tag moved to the front.
std::vector<QString> representativeFirst(const std::vector<QString> &tags, const NoteTagPolicy &policy);
// The first shown tag that normalises, normalised.
std::optional<QString> representative(const Note &note);

} // namespace NoteTagRules

// The tag that the AI organisation of memos gives diary memos; compare it by key.
namespace OrganizationDiaryTag {
inline const QString value = QStringLiteral("일기");
}

} // namespace vossel
