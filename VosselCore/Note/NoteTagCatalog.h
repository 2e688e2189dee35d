#pragma once

#include "VosselCore/Base/UUID.h"

#include <QString>
#include <QStringView>
#include <QUuid>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vossel {

struct Note;

// The order of every tag list the user sees: the localized standard comparison, and
// code-point order between labels it finds equal.
bool tagOrderLess(QStringView a, QStringView b);
void sortInTagOrder(std::vector<QString> &labels);

// An in-memory index of the tags that all memos carry: per tag key, how many memos carry
// it, under which labels and from which origin, for live, archived and all memos. A plain
// value; its owner serialises access. Updates cost only the memo's own tags; groups and
// counts are computed lazily per scope and kept until that scope's counts change.
class NoteTagCatalog
{
public:
    enum class Scope { active, archived, all };

    struct Groups
    {
        std::vector<QString> manual;
        std::vector<QString> ai;
        std::vector<QString> other;
        std::vector<QString> all;
        friend bool operator==(const Groups &, const Groups &) = default;
    };

    NoteTagCatalog() = default;

    // Rebuilds from all memos; a later entry of the same id wins.
    void replace(const std::vector<Note> &notes);
    void update(const Note &note);
    void remove(const QUuid &noteID);

    // Per tag key, the number of memos of the scope that carry it.
    std::map<QString, int> noteCounts(Scope scope);
    // Memos with at least one catalogued tag, archived or not.
    int taggedNoteCount() const { return int(m_metadata.size()); }
    // The scope's labels, one per key, grouped by origin, each list in tag order.
    Groups groups(Scope scope);
    // The canonical labels of the tags, aliases (tag key → tag) resolved, duplicates dropped.
    std::vector<QString> canonicalized(const std::vector<QString> &tags,
                                       const std::map<QString, QString> &aliases) const;

private:
    enum class Origin { manual, ai, other };

    struct Tag
    {
        QString label;
        Origin origin;
        friend bool operator==(const Tag &, const Tag &) = default;
    };

    struct Metadata
    {
        bool archived = false;
        std::map<QString, Tag> tags; // by tag key
        friend bool operator==(const Metadata &, const Metadata &) = default;
    };

    struct CodePointLess
    {
        bool operator()(const QString &a, const QString &b) const;
    };
    using LabelCounts = std::map<QString, int, CodePointLess>;

    struct Counts
    {
        LabelCounts manual;
        LabelCounts ai;
        LabelCounts other;
    };

    struct Inventory
    {
        std::map<QString, Counts> counts; // by tag key
        std::optional<Groups> cache;
        std::optional<std::map<QString, int>> noteCountCache;
    };

    // A tag text's normalised form and key, or none when it normalises to nothing. Each
    // distinct text of a library is normalised once per replace().
    using NormalizedTags = std::unordered_map<QString, std::optional<std::pair<QString, QString>>>;
    static Metadata metadataOf(const Note &note, NormalizedTags *normalized = nullptr);
    void update(const Note &note, NormalizedTags *normalized);
    static void adjust(Inventory &inventory, const std::map<QString, Tag> &tags, int delta);
    static std::optional<QString> firstLabel(const Counts &counts);
    Inventory &inventory(Scope scope);
    Inventory &inventoryOf(const Metadata &metadata) { return metadata.archived ? m_archived : m_active; }

    std::unordered_map<QUuid, Metadata> m_metadata;
    Inventory m_active;
    Inventory m_archived;
    Inventory m_all;
};

} // namespace vossel
