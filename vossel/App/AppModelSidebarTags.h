#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "VosselCore/Note/SidebarTagOrdering.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/AppModelLists.h"
#include "vossel/App/AppModelValues.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// One counted memo as the sidebar's tag list saw it.
struct AppModelSidebarTagInput
{
    QUuid id;
    std::vector<QString> tags;
    friend bool operator==(const AppModelSidebarTagInput &, const AppModelSidebarTagInput &) = default;
};

// The one entry of the sidebar's tag list cache.
struct AppModelSidebarTagListRecord
{
    AppModelSidebarTagListKey key;
    quint64 revision = 0;
    std::vector<AppModelSidebarTagInput> inputs;
    SidebarTagList list;
    std::map<QString, int> counts;
};

// Browsing the memos of one day (the Today panel's day list).
struct AppModelTodayBrowse
{
    Date day;
    friend bool operator==(const AppModelTodayBrowse &, const AppModelTodayBrowse &) = default;
};

// An archived canvas opened for viewing inside the archive.
struct AppModelArchivedCanvasPresentation
{
    QUuid canvasID;
    friend bool operator==(const AppModelArchivedCanvasPresentation &, const AppModelArchivedCanvasPresentation &) = default;
};

// The sidebar's side of the model: the tag list with its counts, the browsing operations
// that keep destination, search text and selected tag consistent, the tag edits of one
// memo, and the tag-flow paths the user has hidden from the goal recommendations.
class AppModelSidebarTags : public virtual AppModelFeature
{
public:
    static inline const QString hiddenTagFlowPathsKey = QStringLiteral("Wembi.tagFlow.hiddenPaths.v1");
    static constexpr int maximumHiddenTagFlowPaths = 128;
    // Tags of one memo the list looks at; later ones are ignored.
    static constexpr size_t sidebarTagsPerMemo = 20;

    using SidebarTagInput = AppModelSidebarTagInput;

    // --- tag list ---

    // `all` whenever the library does not show the canvas, else the stored scope.
    SidebarTagScope sidebarTagScopeInEffect() const;
    // The tag list for the scope in force and the search text, with the memo count per tag
    // key of each entry's label. Cached: an unchanged key and revision cost one comparison,
    // a changed revision with the same counted memos one walk.
    std::pair<SidebarTagList, std::map<QString, int>> sidebarTagListAndCounts();
    std::optional<AppModelSidebarTagListRecord> sidebarTagListCache;
    // How often the list was worked out from scratch (for tests and benchmarks).
    quint64 sidebarTagListBuildCount = 0;

    // --- browsing ---

    using TodayBrowse = AppModelTodayBrowse;
    Published<std::optional<TodayBrowse>> todayBrowse{&objectWillChange};
    Published<std::optional<AppModelArchivedCanvasPresentation>> archivedCanvasPresentation{&objectWillChange};

    // Today browsing ends, the tag becomes the selected one, and the canvas gives way to
    // the memo list.
    void selectSidebarTag(const QString &label);
    void showAllMemos();
    // A different text drops the selected tag and leaves the canvas for the memo list.
    void setSearchText(const QString &text);
    // Clears the archive's presentation, folder tag and search, Today browsing, the memo
    // search and the selected tag, and shows `destination`.
    void showLibraryDestination(LibraryDestination destination);
    void showCanvas() { showLibraryDestination(LibraryDestination::canvas); }
    void showArchive() { showLibraryDestination(LibraryDestination::archive); }
    // The members of the group the label heads among all tags; empty unless two or more.
    std::vector<QString> tagGroupMembers(const QString &label);
    // The archive search field's last check box state; kept for the run only.
    bool archiveSearchIncludesMemos = false;

    // --- tag edits of one memo ---

    // The proposed tags in canonical form, without those the memo's policy suppresses.
    std::vector<QString> acceptedAITags(const std::vector<QString> &proposed, const Note &note);
    // True when the memo now carries the tag and the change was taken over.
    bool addTag(const QString &tag, const QUuid &noteID);
    void removeTag(const QString &tag, const QUuid &noteID);
    // The mascot's proposal, at most 20 tags; updates the memo without saving it.
    void applyClimberTags(const std::vector<QString> &proposed, const QUuid &noteID);
    // Saves a memo the mascot changed, unless anything else is editing or about to show it.
    void saveUneditedDirtyNote(const QUuid &noteID);
    // First-seen dates for tag keys no memo carried before (the first 64 texts).
    void recordNewTags(const std::vector<QString> &tags);
    // Whether the mascot may use AI at all; until its setting arrives, always.
    std::function<bool()> climberMayUseAI;

    // Memos with a window of their own (from its opening to its closing).
    std::set<QUuid> openNoteWindows;

    // --- hidden tag-flow paths ---

    // "single:<ID>" or "pair:<ID>|<ID>" with upper-case ids, a pair different and ascending.
    static bool isTagFlowDismissalKey(const QString &key);
    QStringList loadHiddenTagFlowPathKeys();
    // Hides the path with this dismissal key; hidden again, it becomes the newest.
    void hideTagFlowPath(const QString &dismissalKey);
    void showHiddenTagFlowPaths();

protected:
    AppModelSidebarTags();
    ~AppModelSidebarTags();

private:
    bool countsForTagList(const Note &note, const std::optional<QUuid> &canvasFilter) const;
};

} // namespace vossel
