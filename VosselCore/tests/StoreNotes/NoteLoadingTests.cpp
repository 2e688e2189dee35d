#include "StoreNotesFixture.h"

using namespace vossel;
using namespace vossel::testing;

namespace {

class NoteLoading : public StoreNotesTest
{
};

TEST_F(NoteLoading, EmptyLibraryLoadsNoMemo)
{
    EXPECT_TRUE(store->notes().empty());
}

TEST_F(NoteLoading, WrittenMemoComesBackEqual)
{
    Note note = plainNote(1, QStringLiteral("☐ milk\n☑ bread"));
    note.checklist = std::vector<NoteChecklistItem>{item(1, 0), item(2, 7, true)};
    note.tags = {QStringLiteral("장보기")};
    note.canvasPosition = NoteCanvasPosition{120, 340};
    note.canvasWidth = 480;
    note.color = NoteColor::sage;
    write(note);
    const auto notes = store->notes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front(), note);
}

} // namespace
