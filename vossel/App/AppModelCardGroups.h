#pragma once

#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <optional>
#include <vector>

namespace vossel {

// What the canvas's card interactions ask of the model: the memos linked to a memo on its
// canvas (taken along when the canvas deletes, archives or moves the memo), and the marks
// of memos edited in place on their cards.
//
// Linked memos: Only shown links count, and only memos that exist,
// are not archived and lie on the memo's own canvas; a memo that does not count also
// breaks the path through it.
class AppModelCardGroups : public virtual AppModelFeature
{
public:
    // The memos one shown link away, each once, in the order of the memo's links.
    std::vector<QUuid> linkedNotes(const QUuid &noteID) const;
    // Every memo reachable through shown links, in order of discovery (depth first).
    std::vector<QUuid> connectedNotes(const QUuid &noteID) const;

    // A live, ordinary memo starts being edited in place: its goal is selected and it is
    // marked in `canvasInlineEditingNoteIDs`.
    void beginCanvasInlineEditing(const QUuid &noteID);
    // The editing in place ended; a changed memo gets its held-back follow-ups.
    void endCanvasInlineEditing(const QUuid &noteID, bool changed);

    // A card's width (kept within 240…960) and height (none: as tall as its content, else
    // within 120…4000), as a resize on the canvas leaves them.
    void setCardWidth(double width, const QUuid &noteID);
    void setCardHeight(std::optional<double> height, const QUuid &noteID);

    // Archives a memo into a folder (none: the archive itself) together with its linked
    // memos: companions 0 none, 1 the directly linked, 2 every reachable one. Pending edits
    // are written first; false when the memo itself could not be archived.
    bool archiveNote(const QUuid &noteID, const std::optional<QUuid> &folderID, int companions);
    // The archive folder linked to a canvas of the library, made under the canvas's name
    // when it has none; none without a store, for an unknown canvas or after a failure.
    std::optional<QUuid> archiveFolderForCanvas(const QUuid &canvasID);

protected:
    AppModelCardGroups();
    ~AppModelCardGroups();
};

} // namespace vossel
