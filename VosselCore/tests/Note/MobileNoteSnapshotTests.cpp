#include "NoteTestSupport.h"

#include "VosselCore/Note/MobileNoteSnapshot.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

SecureCardError::Case secureError(const MobileNoteSnapshot &s)
{
    try {
        s.validateSecureCardMetadata();
    } catch (const SecureCardError &e) {
        return e.code();
    }
    ADD_FAILURE() << "expected a secure card error";
    return SecureCardError::Case::invalidKey;
}

} // namespace

TEST(MobileNoteSnapshot, TakesPortableFieldsOfAMemo)
{
    Note note = makeNote(QStringLiteral("T"), QStringLiteral("B"));
    const MobileNoteSnapshot s = MobileNoteSnapshot::of(note);
    EXPECT_TRUE(s.checklist.empty());
    ASSERT_TRUE(s.tagSelection);
    EXPECT_TRUE(s.tagSelection->values.empty());
    EXPECT_FALSE(s.tagSelection->policy);
    EXPECT_EQ(s.id, note.id);
    EXPECT_EQ(s.createdAt, note.createdAt);

    const Note applied = s.applying(note, Date::fromSecondsSince1970(2000000000));
    ASSERT_TRUE(applied.checklist);
    EXPECT_TRUE(applied.checklist->empty());
    EXPECT_EQ(applied.updatedAt, Date::fromSecondsSince1970(2000000000));
}

TEST(MobileNoteSnapshot, JSONWritesEightKeysWhenBare)
{
    MobileNoteSnapshot s = MobileNoteSnapshot::of(makeNote());
    s.tagSelection.reset();
    EXPECT_EQ(keysOf(s.toJson()), QStringLiteral("id,canvasID,title,body,checklist,color,isPinned,createdAt"));
    EXPECT_EQ(MobileNoteSnapshot::fromJson(objectOf(s.toJson())), s);

    s.canvasPosition = NoteCanvasPosition{1, 2};
    s.archivedAt = Date::fromSecondsSince1970(3);
    s.tagSelection = MobileNoteTags{{QStringLiteral("a")}, std::nullopt};
    s.secureCard = validEnvelope();
    s.body.clear();
    EXPECT_EQ(keysOf(s.toJson()), QStringLiteral("id,canvasID,title,body,checklist,color,isPinned,canvasPosition,"
                                                 "archivedAt,tagSelection,createdAt,secureCard"));
    EXPECT_EQ(MobileNoteSnapshot::fromJson(objectOf(s.toJson())), s);

    QJsonObject o = objectOf(s.toJson());
    o.remove(QStringLiteral("checklist"));
    EXPECT_THROW(MobileNoteSnapshot::fromJson(o), JsonError);
}

TEST(MobileNoteSnapshot, EqualityUsesCanonicalEquivalenceForTexts)
{
    MobileNoteSnapshot a = MobileNoteSnapshot::of(makeNote(QString::fromUtf16(u"caf\u00E9")));
    MobileNoteSnapshot b = a;
    b.title = QString::fromUtf16(u"cafe\u0301");
    EXPECT_EQ(a, b);
    b.title = QStringLiteral("cafe");
    EXPECT_NE(a, b);
}

TEST(MobileNoteSnapshot, SecureCardCheck)
{
    MobileNoteSnapshot plain = MobileNoteSnapshot::of(makeNote({}, QStringLiteral("body")));
    plain.validateSecureCardMetadata();

    MobileNoteSnapshot secure = MobileNoteSnapshot::of(secureNote());
    secure.validateSecureCardMetadata();
    secure.tagSelection.reset();
    secure.validateSecureCardMetadata();

    MobileNoteSnapshot spaced = secure;
    spaced.body = QStringLiteral(" ");
    EXPECT_EQ(secureError(spaced), SecureCardError::Case::invalidMetadata);

    MobileNoteSnapshot ticked = secure;
    ticked.checklist = {{newUUID(), 0, false}};
    EXPECT_EQ(secureError(ticked), SecureCardError::Case::invalidMetadata);

    MobileNoteSnapshot future = secure;
    future.secureCard->version = 4;
    EXPECT_EQ(secureError(future), SecureCardError::Case::unsupportedVersion);

    MobileNoteSnapshot tagged = secure;
    tagged.tagSelection = MobileNoteTags{{QStringLiteral("tag")}, std::nullopt};
    EXPECT_EQ(secureError(tagged), SecureCardError::Case::invalidMetadata);
}

TEST(MobileNoteSnapshot, SecureAndPlainNeverOverwriteEachOther)
{
    const Note plain = makeNote(QStringLiteral("plain"), QStringLiteral("text"));
    Note secure = secureNote();
    secure.id = plain.id;

    const MobileNoteSnapshot secureSnapshot = MobileNoteSnapshot::of(secure);
    EXPECT_EQ(secureSnapshot.applying(plain, Date::fromSecondsSince1970(9e8)), plain);
    const MobileNoteSnapshot plainSnapshot = MobileNoteSnapshot::of(plain);
    EXPECT_EQ(plainSnapshot.applying(secure, Date::fromSecondsSince1970(9e8)), secure);
}

TEST(MobileNoteSnapshot, OlderEnvelopeVersionDoesNotApply)
{
    Note stored = secureNote();
    stored.secureCard->version = 2;
    MobileNoteSnapshot s = MobileNoteSnapshot::of(stored);
    s.title = QStringLiteral("renamed");
    s.secureCard->version = 1;
    s.secureCard->sealedData = QByteArray(30, 'y');
    EXPECT_EQ(s.applying(stored, Date::fromSecondsSince1970(1)), stored);
    s.secureCard->version = 2;
    EXPECT_EQ(s.applying(stored, Date::fromSecondsSince1970(1)).title, QStringLiteral("renamed"));
}

TEST(MobileNoteSnapshot, ApplyingSecureCardClearsReadableContent)
{
    Note stored = secureNote();
    stored.body = QStringLiteral("leaked");
    stored.images = std::vector<NoteImageAttachment>{{newUUID(), QStringLiteral("a.png"), QStringLiteral("public.png"), 1, 1, 1}};
    stored.pdf = CanvasPDF{stored.id, QStringLiteral("x.pdf"), 1};
    stored.aiOrigin = NoteAIOrigin{};
    stored.aiThoughts = std::vector<NoteAIThought>{};
    stored.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, false}};
    stored.canvasWidth = 400;
    stored.linkedTags = std::vector<QString>{QStringLiteral("l")};

    MobileNoteSnapshot s = MobileNoteSnapshot::of(secureNote());
    s.id = stored.id;
    s.title = QStringLiteral("new title");
    const Note applied = s.applying(stored, Date::fromSecondsSince1970(77));
    EXPECT_TRUE(applied.body.isEmpty());
    EXPECT_FALSE(applied.checklist);
    EXPECT_FALSE(applied.images);
    EXPECT_FALSE(applied.pdf);
    EXPECT_FALSE(applied.aiOrigin);
    EXPECT_FALSE(applied.aiThoughts);
    EXPECT_EQ(applied.title, QStringLiteral("new title"));
    EXPECT_EQ(applied.canvasWidth, 400.0);
    EXPECT_EQ(applied.linkedTags, stored.linkedTags);
    EXPECT_EQ(applied.createdAt, stored.createdAt);
}

TEST(MobileNoteSnapshot, TagSelectionAndNewMemos)
{
    Note stored = makeNote();
    stored.tags = {QStringLiteral("keep")};
    NoteTagPolicy policy;
    policy.manualTags = {QStringLiteral("keep")};
    stored.tagPolicy = policy;
    stored.canvasPosition = NoteCanvasPosition{5, 5};
    stored.archivedAt = Date::fromSecondsSince1970(1);

    MobileNoteSnapshot s = MobileNoteSnapshot::of(stored);
    s.tagSelection.reset();
    s.canvasPosition.reset();
    s.archivedAt.reset();
    s.createdAt = Date::fromSecondsSince1970(123);
    const Note applied = s.applying(stored, Date::fromSecondsSince1970(5));
    EXPECT_EQ(applied.tags, stored.tags);
    EXPECT_EQ(applied.tagPolicy, stored.tagPolicy);
    EXPECT_FALSE(applied.canvasPosition);
    EXPECT_FALSE(applied.archivedAt);
    EXPECT_EQ(applied.createdAt, stored.createdAt);

    s.tagSelection = MobileNoteTags{{QStringLiteral("new")}, std::nullopt};
    const Note created = s.applying(std::nullopt, Date::fromSecondsSince1970(6));
    EXPECT_EQ(created.id, s.id);
    EXPECT_EQ(created.createdAt, Date::fromSecondsSince1970(123));
    EXPECT_EQ(created.updatedAt, Date::fromSecondsSince1970(6));
    EXPECT_EQ(created.tags, std::vector<QString>{QStringLiteral("new")});
    EXPECT_FALSE(created.tagPolicy);
    EXPECT_EQ(created.canvasID, s.canvasID);
}
