#include "vossel/App/AppModel.h"

#include "VosselCore/Store/NoteStore.h"

namespace vossel {

AppModelRecentMarks::AppModelRecentMarks() = default;
AppModelRecentMarks::~AppModelRecentMarks() = default;

void AppModelRecentMarks::deferRecentTouch(const Note &note)
{
    if (pendingRecentTouches.contains(note.id))
        return;
    if (!model().recentMemoMarks.waitsForTouch(note))
        return;
    pendingRecentTouches.insert(note.id);
}

void AppModelRecentMarks::touchRecentMemo(const QUuid &id, Date date)
{
    AppModel &m = model();
    if (!pendingRecentTouches.contains(id)) {
        const std::optional<Note> note = m.note(id);
        if (!note || !m.recentMemoMarks.waitsForTouch(*note))
            return;
    }
    if (!m.store)
        return;
    if (!m.recentMemoMarksLoaded)
        m.loadRecentMemoMarks(true);
    try {
        m.store->markRecentMemoTouched(id, date);
    } catch (const std::exception &) {
        // The touch stays pending; the memo's next save tries again.
        return;
    }
    pendingRecentTouches.erase(id);
    m.recentMemoMarks.touched.try_emplace(id, date);
    m.recentMemoMarks.untouchedImports.erase(id);
    ++m.recentMemoMarksRevision;
}

} // namespace vossel
