#include "vossel/tests/AppEditing/EditingFixture.h"

using namespace vossel;
using namespace vossel::testing;

TEST_F(EditingTest, ConnectingTwoMemos)
{
    EXPECT_FALSE(model->connectNotes(idNumber(1), idNumber(1)));
    EXPECT_FALSE(model->connectNotes(idNumber(1), idNumber(42)));
    EXPECT_FALSE(model->actionError());

    ASSERT_TRUE(model->connectNotes(idNumber(1), idNumber(2)));
    ASSERT_EQ(model->connections().at(idNumber(1)).size(), 1u);
    ASSERT_EQ(model->connections().at(idNumber(2)).size(), 1u);
    const NoteConnection link = model->connections().at(idNumber(1)).front();
    EXPECT_EQ(link.kind, ConnectionKind::manual);
    EXPECT_EQ(link.reason, QStringLiteral("직접 연결한 메모"));
    EXPECT_EQ(link.score, 1.0);

    // Already linked, in either direction: nothing is written or reloaded.
    const auto revision = model->savedConnectionRevision;
    EXPECT_TRUE(model->connectNotes(idNumber(2), idNumber(1)));
    EXPECT_EQ(model->savedConnectionRevision, revision);

    // Hidden, then connected again: the same row shows again.
    model->hideConnection(idNumber(1), idNumber(2));
    EXPECT_TRUE(model->connections().at(idNumber(1)).front().isHidden);
    EXPECT_TRUE(model->connectNotes(idNumber(2), idNumber(1)));
    ASSERT_EQ(model->connections().at(idNumber(1)).size(), 1u);
    EXPECT_FALSE(model->connections().at(idNumber(1)).front().isHidden);
    EXPECT_EQ(model->connections().at(idNumber(1)).front().sourceID, idNumber(1));
}

TEST_F(EditingTest, HidingAndRestoring)
{
    // A pair without a row gets only a placeholder, which never enters the table.
    model->hideConnection(idNumber(2), idNumber(3));
    EXPECT_FALSE(model->connections().contains(idNumber(2)));

    ASSERT_TRUE(model->connectNotes(idNumber(1), idNumber(3)));
    model->hideConnection(idNumber(1), idNumber(3));
    model->restoreHiddenConnections(idNumber(3));
    EXPECT_FALSE(model->connections().at(idNumber(3)).front().isHidden);

    // A memo made by AI keeps its links.
    model->changeNotes([](std::vector<Note> &notes) {
        for (Note &n : notes) {
            if (n.id == idNumber(1))
                n.aiOrigin = NoteAIOrigin{};
        }
    });
    const auto revision = model->savedConnectionRevision;
    model->hideConnection(idNumber(3), idNumber(1));
    EXPECT_EQ(model->savedConnectionRevision, revision);
    EXPECT_FALSE(model->connections().at(idNumber(1)).front().isHidden);
}

TEST_F(EditingTest, ReloadHeldBackWhileTyping)
{
    edit(1, [](Note &n) { n.body = QStringLiteral("typing"); }, true);
    clock->advance(2);
    notices = 0;
    auto revision = model->savedConnectionRevision;
    model->loadConnections(true, std::set<QUuid>{idNumber(2)});
    EXPECT_EQ(model->savedConnectionRevision, revision + 1);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(model->contentNotificationPending);

    // The typed memo keeps its older snapshot while its presentation waits.
    EXPECT_EQ(model->suggestionNotesByID.at(idNumber(1)).body, QStringLiteral("body 1"));

    model->activeNoteWindows.insert(idNumber(1)); // keeps the save from presenting the memo
    model->contentNotificationPending = false;
    clock->advance(2);
    revision = model->savedConnectionRevision;
    model->loadConnections(true, std::set<QUuid>{idNumber(2)});
    EXPECT_EQ(model->savedConnectionRevision, revision + 1);
    EXPECT_EQ(notices, 1);
}

TEST_F(EditingTest, ReloadInvalidatesTheMemosLinkedBeforeAndAfter)
{
    ASSERT_TRUE(model->connectNotes(idNumber(1), idNumber(2)));
    for (int n : {1, 2, 3})
        model->relatedCache[idNumber(n)] = {};
    model->loadConnections(false, std::set<QUuid>{idNumber(1)});
    EXPECT_FALSE(model->relatedCache.contains(idNumber(1)));
    EXPECT_FALSE(model->relatedCache.contains(idNumber(2)));
    EXPECT_TRUE(model->relatedCache.contains(idNumber(3)));
    model->loadConnections();
    EXPECT_TRUE(model->relatedCache.empty());
}
