#pragma once

#include "vossel/tests/App/AppModelFixture.h"

#include <algorithm>
#include <vector>

namespace vossel::testing {

inline MemoCanvas canvasNumbered(int n)
{
    MemoCanvas canvas;
    canvas.id = idNumber(100 + n);
    canvas.name = QStringLiteral("canvas %1").arg(n);
    canvas.createdAt = Date{1'700'000'000};
    return canvas;
}

inline std::vector<QUuid> idsOf(const std::vector<Note> &notes)
{
    std::vector<QUuid> ids;
    for (const Note &n : notes)
        ids.push_back(n.id);
    return ids;
}

// A model over an empty library whose memos and canvases a test sets directly, as the
// store opening and the memo operations would.
class ListsTest : public AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        model = makeModel();
        ASSERT_FALSE(model->storageError().has_value());
        model->canvases = {canvasNumbered(1), canvasNumbered(2)};
        model->selectedCanvasID = canvasNumbered(1).id;
    }

    // The memo list and its shown copies, each change advancing its revision.
    void setLibrary(std::vector<Note> notes)
    {
        model->suggestionNotes = notes;
        model->suggestionNotesByID.clear();
        for (const Note &n : notes)
            model->suggestionNotesByID.insert_or_assign(n.id, n);
        ++model->savedNotesRevision;
        model->tagCatalog.replace(notes);
        model->setNotes(std::move(notes));
    }

    void setCanvases(std::vector<MemoCanvas> canvases) { model->canvases = std::move(canvases); }

    std::unique_ptr<AppModel> model;
};

} // namespace vossel::testing
