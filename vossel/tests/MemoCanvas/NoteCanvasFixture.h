#pragma once

#include "vossel/Canvas/NoteCanvasView.h"
#include "vossel/tests/AppEditing/EditingFixture.h"

namespace vossel {

// Memos 1 to 3 on the default canvas at known places, memo 4 archived, memo 5 elsewhere.
class NoteCanvasViewTest : public testing::AppModelTest
{
public:
    void SetUp() override
    {
        AppModelTest::SetUp();
        if (seeded)
            seed([&](NoteStore &store) {
                other = store.createCanvas().id;
                for (int n = 1; n <= 3; ++n) {
                    Note note = testing::memo(n, MemoCanvas::defaultID(), 1'700'000'000 + n);
                    note.canvasPosition = NoteCanvasPosition{24.0 + 300 * (n - 1), 24};
                    store.save(note);
                }
                Note archived = testing::memo(4);
                archived.archivedAt = Date{1'700'000'100};
                store.save(archived);
                store.save(testing::memo(5, other));
            });
        model = makeModel();
        ASSERT_TRUE(model->store);
        model->neighbours = std::make_shared<testing::ScriptedNeighbours>();
        canvas = std::make_unique<NoteCanvasView>(*model);
    }
    void TearDown() override
    {
        canvas.reset();
        if (model)
            model->noteMatchingWorker.waitForDone();
        model.reset();
    }
    QUuid id(int n) const { return testing::idNumber(n); }

    bool seeded = true;
    QUuid other;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<NoteCanvasView> canvas;
};


} // namespace vossel
