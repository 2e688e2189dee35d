#include "VosselCore/Note/MobileNoteMerge.h"

#include "VosselCore/Base/UnicodeText.h"
#include "VosselCore/SecureCard/SecureCardError.h"

namespace vossel::MobileNoteMerge {

namespace {

// One group of fields: how to read, compare and write it.
template<typename Get, typename Equal, typename Set>
void mergeGroup(const QString &name, const MobileNoteSnapshot &b, const MobileNoteSnapshot &l,
                const MobileNoteSnapshot &r, MobileNoteSnapshot &result, std::vector<QString> &conflicts,
                Get get, Equal equal, Set set)
{
    if (equal(get(l), get(r)))
        set(result, l);
    else if (equal(get(l), get(b)))
        set(result, r);
    else if (equal(get(r), get(b)))
        set(result, l);
    else
        conflicts.push_back(name);
}

bool passesSecureCardCheck(const MobileNoteSnapshot &s)
{
    try {
        s.validateSecureCardMetadata();
        return true;
    } catch (const SecureCardError &) {
        return false;
    }
}

// Shown tags equal element by element (canonically), policies aside.
bool sameValues(const MobileNoteTags &a, const MobileNoteTags &b)
{
    return MobileNoteTags{a.values, std::nullopt} == MobileNoteTags{b.values, std::nullopt};
}

struct Writing
{
    const QString &body;
    const std::vector<NoteChecklistItem> &checklist;
};

} // namespace

MobileNoteMergeResult merge(const MobileNoteSnapshot &B, const MobileNoteSnapshot &L, const MobileNoteSnapshot &R)
{
    if (L.id != B.id || R.id != B.id || L.createdAt != B.createdAt || R.createdAt != B.createdAt)
        return MobileNoteMergeResult::conflict({QStringLiteral("identity")});

    if (B.secureCard || L.secureCard || R.secureCard) {
        const auto secureConflict = [] { return MobileNoteMergeResult::conflict({QStringLiteral("secureCard")}); };
        if (!passesSecureCardCheck(B) || !passesSecureCardCheck(L) || !passesSecureCardCheck(R))
            return secureConflict();
        if (!B.secureCard || !L.secureCard || !R.secureCard)
            return secureConflict();
        if (B.secureCard->version != L.secureCard->version || B.secureCard->version != R.secureCard->version)
            return secureConflict();
    }

    MobileNoteSnapshot result = B;
    std::vector<QString> conflicts;
    const auto same = [](const auto &a, const auto &b) { return a == b; };

    mergeGroup(QStringLiteral("secureCard"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return s.secureCard; }, same,
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.secureCard = s.secureCard; });
    mergeGroup(QStringLiteral("canvasID"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return s.canvasID; }, same,
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.canvasID = s.canvasID; });
    mergeGroup(QStringLiteral("title"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) -> const QString & { return s.title; },
               [](const QString &a, const QString &b) { return text::canonicallyEqual(a, b); },
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.title = s.title; });
    // Body and checklist move as one; bodies compare code unit by code unit, since the
    // checklist's offsets are UTF-16 offsets into exactly that text.
    mergeGroup(QStringLiteral("writing"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return Writing{s.body, s.checklist}; },
               [](const Writing &a, const Writing &b) { return a.checklist == b.checklist && a.body == b.body; },
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) {
                   out.body = s.body;
                   out.checklist = s.checklist;
               });
    mergeGroup(QStringLiteral("color"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return s.color; }, same,
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.color = s.color; });
    mergeGroup(QStringLiteral("isPinned"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return s.isPinned; }, same,
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.isPinned = s.isPinned; });
    mergeGroup(QStringLiteral("canvasPosition"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return s.canvasPosition; }, same,
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.canvasPosition = s.canvasPosition; });
    mergeGroup(QStringLiteral("archivedAt"), B, L, R, result, conflicts,
               [](const MobileNoteSnapshot &s) { return s.archivedAt; }, same,
               [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.archivedAt = s.archivedAt; });

    // A base without tag information, where both sides now carry it: an empty side yields
    // to a non-empty one, and among equal tags the side that knows their policy wins.
    bool tagsDecided = false;
    if (!B.tagSelection && L.tagSelection && R.tagSelection) {
        const MobileNoteTags &lt = *L.tagSelection;
        const MobileNoteTags &rt = *R.tagSelection;
        if (lt.values.empty() != rt.values.empty()) {
            result.tagSelection = lt.values.empty() ? rt : lt;
            tagsDecided = true;
        } else if (sameValues(lt, rt) && lt.policy.has_value() != rt.policy.has_value()) {
            result.tagSelection = lt.policy ? lt : rt;
            tagsDecided = true;
        }
    }
    if (!tagsDecided)
        mergeGroup(QStringLiteral("tags"), B, L, R, result, conflicts,
                   [](const MobileNoteSnapshot &s) { return s.tagSelection; }, same,
                   [](MobileNoteSnapshot &out, const MobileNoteSnapshot &s) { out.tagSelection = s.tagSelection; });

    if (conflicts.empty())
        return MobileNoteMergeResult::merged(std::move(result));
    return MobileNoteMergeResult::conflict(std::move(conflicts));
}

} // namespace vossel::MobileNoteMerge
