#include "NoteTestSupport.h"

#include "VosselCore/Note/MobileNoteMerge.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

MobileNoteSnapshot base()
{
    Note note = makeNote(QStringLiteral("title"), QStringLiteral("body"));
    note.canvasPosition = NoteCanvasPosition{10, 10};
    return MobileNoteSnapshot::of(note);
}

std::vector<QString> conflicts(const MobileNoteMergeResult &r)
{
    return r.isMerged() ? std::vector<QString>{} : r.conflicts;
}

std::vector<QString> names(std::initializer_list<const char *> list)
{
    std::vector<QString> out;
    for (const char *n : list)
        out.push_back(QLatin1String(n));
    return out;
}

} // namespace

TEST(MobileNoteMerge, EqualSnapshotsMerge)
{
    const MobileNoteSnapshot b = base();
    const auto r = MobileNoteMerge::merge(b, b, b);
    ASSERT_TRUE(r.isMerged());
    EXPECT_EQ(r.snapshot, b);
}

TEST(MobileNoteMerge, OneSidedChangesCombine)
{
    const MobileNoteSnapshot b = base();
    MobileNoteSnapshot l = b, r = b;
    l.title = QStringLiteral("local title");
    r.color = NoteColor::sky;
    const auto result = MobileNoteMerge::merge(b, l, r);
    ASSERT_TRUE(result.isMerged());
    EXPECT_EQ(result.snapshot.title, QStringLiteral("local title"));
    EXPECT_EQ(result.snapshot.color, NoteColor::sky);

    r.title = l.title;
    EXPECT_EQ(MobileNoteMerge::merge(b, l, r).snapshot.title, QStringLiteral("local title"));
}

TEST(MobileNoteMerge, ConflictsAreListedInGroupOrder)
{
    const MobileNoteSnapshot b = base();
    MobileNoteSnapshot l = b, r = b;
    l.title = QStringLiteral("L");
    r.title = QStringLiteral("R");
    l.body = QStringLiteral("l body");
    r.body = QStringLiteral("r body");
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, l, r)), names({"title", "writing"}));

    l = b, r = b;
    l.canvasPosition = NoteCanvasPosition{1, 1};
    r.canvasPosition = NoteCanvasPosition{2, 2};
    l.archivedAt = Date::fromSecondsSince1970(1);
    r.archivedAt = Date::fromSecondsSince1970(2);
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, l, r)), names({"canvasPosition", "archivedAt"}));
}

TEST(MobileNoteMerge, BodyAndChecklistMoveAsOne)
{
    MobileNoteSnapshot b = base();
    b.body = QString::fromUtf16(u"\u2610 milk");
    b.checklist = {{newUUID(), 0, false}};
    MobileNoteSnapshot l = b, r = b;
    l.checklist[0].isCompleted = true;
    r.body = QString::fromUtf16(u"\u2610 milk and eggs");
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, l, r)), names({"writing"}));
}

TEST(MobileNoteMerge, BodiesCompareByCodeUnitsTitlesCanonically)
{
    MobileNoteSnapshot b = base();
    b.title = QString::fromUtf16(u"caf\u00E9");
    b.body = QString::fromUtf16(u"caf\u00E9");
    MobileNoteSnapshot l = b, r = b;
    l.body = QString::fromUtf16(u"cafe\u0301");
    r.body = QStringLiteral("new text");
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, l, r)), names({"writing"}));

    l = b, r = b;
    l.title = QString::fromUtf16(u"cafe\u0301");
    r.title = QStringLiteral("remote");
    const auto result = MobileNoteMerge::merge(b, l, r);
    ASSERT_TRUE(result.isMerged());
    EXPECT_EQ(result.snapshot.title, QStringLiteral("remote"));
}

TEST(MobileNoteMerge, IdentityGate)
{
    const MobileNoteSnapshot b = base();
    MobileNoteSnapshot l = b;
    l.createdAt = Date::fromSecondsSince1970(1);
    l.title = QStringLiteral("other");
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, l, b)), names({"identity"}));
    MobileNoteSnapshot r = b;
    r.id = newUUID();
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, b, r)), names({"identity"}));
}

TEST(MobileNoteMerge, SecureCardGate)
{
    const MobileNoteSnapshot plain = base();
    Note secure = secureNote();
    MobileNoteSnapshot sb = MobileNoteSnapshot::of(secure);
    sb.id = plain.id;
    sb.createdAt = plain.createdAt;
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(plain, sb, sb)), names({"secureCard"}));

    MobileNoteSnapshot sl = sb, sr = sb;
    sr.secureCard = validEnvelope(3);
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(sb, sl, sr)), names({"secureCard"}));

    sr = sb;
    sr.secureCard->sealedData = QByteArray(50, 'z');
    const auto merged = MobileNoteMerge::merge(sb, sl, sr);
    ASSERT_TRUE(merged.isMerged());
    EXPECT_EQ(merged.snapshot.secureCard, sr.secureCard);

    sl.body = QStringLiteral("leak");
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(sb, sl, sr)), names({"secureCard"}));
}

TEST(MobileNoteMerge, TagSelectionWithoutBase)
{
    MobileNoteSnapshot b = base();
    b.tagSelection.reset();
    MobileNoteSnapshot l = b, r = b;
    l.tagSelection = MobileNoteTags{{}, std::nullopt};
    r.tagSelection = MobileNoteTags{{QStringLiteral("a"), QStringLiteral("b")}, std::nullopt};
    auto result = MobileNoteMerge::merge(b, l, r);
    ASSERT_TRUE(result.isMerged());
    EXPECT_EQ(result.snapshot.tagSelection, r.tagSelection);

    NoteTagPolicy policy;
    policy.manualTags = {QStringLiteral("a")};
    l.tagSelection = MobileNoteTags{{QStringLiteral("a")}, policy};
    r.tagSelection = MobileNoteTags{{QStringLiteral("a")}, std::nullopt};
    result = MobileNoteMerge::merge(b, l, r);
    ASSERT_TRUE(result.isMerged());
    EXPECT_EQ(result.snapshot.tagSelection, l.tagSelection);

    NoteTagPolicy other;
    other.manualTags = {QStringLiteral("b")};
    r.tagSelection = MobileNoteTags{{QStringLiteral("a")}, other};
    EXPECT_EQ(conflicts(MobileNoteMerge::merge(b, l, r)), names({"tags"}));
}

TEST(MobileNoteMerge, RemovedTagSelectionWins)
{
    MobileNoteSnapshot b = base();
    MobileNoteSnapshot l = b, r = b;
    l.tagSelection.reset();
    const auto result = MobileNoteMerge::merge(b, l, r);
    ASSERT_TRUE(result.isMerged());
    EXPECT_FALSE(result.snapshot.tagSelection);
}
