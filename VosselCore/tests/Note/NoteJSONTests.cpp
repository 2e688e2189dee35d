#include "NoteTestSupport.h"

#include "VosselCore/Note/MemoCanvas.h"
#include "VosselCore/SecureCard/SecureCardError.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

Note fullNote()
{
    Note note = makeNote(QStringLiteral("Title"), QStringLiteral("\u2610 milk"));
    note.color = NoteColor::sage;
    note.isPinned = true;
    note.tags = {QStringLiteral("alpha"), QStringLiteral("beta")};
    note.canvasPosition = NoteCanvasPosition{12.5, 40};
    NoteTagPolicy policy;
    policy.manualTags = {QStringLiteral("alpha")};
    note.tagPolicy = policy;
    note.checklist = std::vector<NoteChecklistItem>{{newUUID(), 0, true}};
    note.archivedAt = Date::fromSecondsSince1970(1700001000.25);
    note.images = std::vector<NoteImageAttachment>{
        {newUUID(), QStringLiteral("p.png"), QStringLiteral("public.png"), 3, 4, 5}};
    note.pdf = CanvasPDF{note.id, QStringLiteral("a.pdf"), 99};
    CanvasFile file;
    file.noteID = note.id;
    file.filename = QStringLiteral("f.bin");
    file.typeIdentifier = QStringLiteral("public.data");
    file.byteCount = 7;
    file.linkPath = QString();
    file.linkBookmark = QByteArray("bm");
    note.file = file;
    note.aiOrigin = NoteAIOrigin{newUUID(), QString(64, QLatin1Char('a')), QStringLiteral("model"),
                                 Date::fromSecondsSince1970(5)};
    NotePairThoughtAdoption adoption;
    adoption.resultKey = QString(64, QLatin1Char('b'));
    adoption.noteID = note.id;
    adoption.sourceIDs = {newUUID(), newUUID()};
    adoption.createdAt = Date::fromSecondsSince1970(6);
    note.pairThoughtAdoption = adoption;
    DailyReading reading;
    reading.id = QStringLiteral("r1");
    reading.tags = {QStringLiteral("t")};
    note.readingOrigin = NoteReadingOrigin{reading, QStringLiteral("2024-02-29")};
    note.canvasWidth = 300;
    note.canvasHeight = 5000;
    return note;
}

} // namespace

TEST(NoteJSON, WritesKeysInFieldOrderAndOmitsAbsentOnes)
{
    Note note = fullNote();
    note.aiThoughts = std::vector<NoteAIThought>{{newUUID(), Date::fromSecondsSince1970(1), QStringLiteral("s"),
                                                  std::nullopt, QStringLiteral("m")}};
    note.linkedTags = std::vector<QString>{QStringLiteral("x")};
    EXPECT_EQ(keysOf(note.toJson()),
              QStringLiteral("id,title,body,createdAt,updatedAt,color,isPinned,tags,canvasPosition,tagPolicy,checklist,"
                             "archivedAt,images,pdf,file,aiOrigin,pairThoughtAdoption,readingOrigin,aiThoughts,canvasID,"
                             "canvasWidth,canvasHeight"));

    const Note bare = makeNote();
    EXPECT_EQ(keysOf(bare.toJson()), QStringLiteral("id,title,body,createdAt,updatedAt,color,isPinned,tags,canvasID"));
    EXPECT_FALSE(bare.toJson().serialize().contains("null"));
}

TEST(NoteJSON, RoundTripsEveryFieldButThoughtsAndLinkedTags)
{
    const Note note = fullNote();
    EXPECT_EQ(Note::fromJson(objectOf(note.toJson())), note);

    Note withExtras = note;
    withExtras.aiThoughts = std::vector<NoteAIThought>{{newUUID(), Date::fromSecondsSince1970(1), QStringLiteral("s"),
                                                        QStringLiteral("calm"), QStringLiteral("m")}};
    withExtras.linkedTags = std::vector<QString>{QStringLiteral("x")};
    const Note decoded = Note::fromJson(objectOf(withExtras.toJson()));
    EXPECT_FALSE(decoded.aiThoughts);
    EXPECT_FALSE(decoded.linkedTags);
    EXPECT_EQ(decoded, note);
}

TEST(NoteJSON, DatesUseSecondsSince2001)
{
    Note note = makeNote();
    note.createdAt = Date::fromSecondsSince2001(12.5);
    const QJsonObject o = objectOf(note.toJson());
    EXPECT_EQ(o.value(QStringLiteral("createdAt")).toDouble(), 12.5);
    EXPECT_EQ(o.value(QStringLiteral("id")).toString(), uuidText(note.id));
}

TEST(NoteJSON, MissingCanvasFallsBackToDefaultCanvas)
{
    QJsonObject o = objectOf(makeNote().toJson());
    o.remove(QStringLiteral("canvasID"));
    const Note decoded = Note::fromJson(o);
    EXPECT_EQ(decoded.canvasID, MemoCanvas::defaultID());
    EXPECT_EQ(objectOf(decoded.toJson()).value(QStringLiteral("canvasID")).toString(),
              QStringLiteral("6D656D6F-4361-4E76-8173-000000000001"));

    o.insert(QStringLiteral("canvasID"), QJsonValue::Null);
    EXPECT_EQ(Note::fromJson(o).canvasID, MemoCanvas::defaultID());
    o.insert(QStringLiteral("canvasID"), QStringLiteral("not-a-uuid"));
    EXPECT_THROW(Note::fromJson(o), JsonError);
}

TEST(NoteJSON, RefusesMalformedRequiredMembers)
{
    const QJsonObject valid = objectOf(makeNote().toJson());
    struct Case
    {
        const char *key;
        QJsonValue value; // undefined: remove the key
    };
    const std::vector<Case> cases{
        {"color", QJsonValue(QJsonValue::Undefined)},
        {"color", QJsonValue(QStringLiteral("Paper"))},
        {"isPinned", QJsonValue(0)},
        {"tags", QJsonValue(QStringLiteral("a"))},
        {"title", QJsonValue(QJsonValue::Null)},
        {"createdAt", QJsonValue(QStringLiteral("2024"))},
        {"canvasPosition", QJsonObject{{QStringLiteral("x"), 1}}},
    };
    for (const Case &c : cases) {
        QJsonObject o = valid;
        if (c.value.isUndefined())
            o.remove(QLatin1String(c.key));
        else
            o.insert(QLatin1String(c.key), c.value);
        EXPECT_THROW(Note::fromJson(o), JsonError) << c.key;
    }
}

TEST(NoteJSON, AcceptsNullOptionalsAndUncheckedValues)
{
    QJsonObject o = objectOf(makeNote().toJson());
    o.insert(QStringLiteral("canvasPosition"), QJsonValue::Null);
    o.insert(QStringLiteral("canvasWidth"), 5000);
    o.insert(QStringLiteral("linkedTags"), QJsonArray{QStringLiteral("z")});
    o.insert(QStringLiteral("unknown"), true);
    const Note decoded = Note::fromJson(o);
    EXPECT_FALSE(decoded.canvasPosition);
    EXPECT_EQ(decoded.canvasWidth, 5000.0);
    EXPECT_FALSE(decoded.linkedTags);
}

TEST(NoteJSON, ReadsThoughtsOnlyForSecureCards)
{
    const QJsonArray thoughts{QJsonObject{{QStringLiteral("id"), uuidText(newUUID())},
                                          {QStringLiteral("createdAt"), 1.0},
                                          {QStringLiteral("suggestion"), QStringLiteral("s")},
                                          {QStringLiteral("model"), QStringLiteral("m")}}};
    QJsonObject plain = objectOf(makeNote().toJson());
    plain.insert(QStringLiteral("aiThoughts"), thoughts);
    EXPECT_FALSE(Note::fromJson(plain).aiThoughts);

    QJsonObject secure = objectOf(secureNote().toJson());
    secure.insert(QStringLiteral("aiThoughts"), QJsonArray{});
    const Note decoded = Note::fromJson(secure);
    ASSERT_TRUE(decoded.aiThoughts);
    EXPECT_TRUE(decoded.aiThoughts->empty());

    secure.insert(QStringLiteral("aiThoughts"), thoughts);
    try {
        Note::fromJson(secure);
        FAIL() << "expected invalidMetadata";
    } catch (const SecureCardError &e) {
        EXPECT_EQ(e.code(), SecureCardError::Case::invalidMetadata);
    }
}

TEST(NoteJSON, SecureCardWithBodyIsRefused)
{
    QJsonObject o = objectOf(secureNote().toJson());
    o.insert(QStringLiteral("body"), QStringLiteral("secret"));
    EXPECT_THROW(Note::fromJson(o), SecureCardError);
}

TEST(NoteJSON, NonFiniteNumbersAreNotWritten)
{
    Note note = makeNote();
    note.canvasWidth = std::numeric_limits<double>::infinity();
    EXPECT_THROW(note.toJson().serialize(), JsonError);
}

TEST(NoteAIRecords, ThoughtAuthorStateIsOptional)
{
    const NoteAIThought thought{newUUID(), Date::fromSecondsSince1970(3), QStringLiteral("idea"), std::nullopt,
                                QStringLiteral("m")};
    EXPECT_EQ(keysOf(thought.toJson()), QStringLiteral("id,createdAt,suggestion,model"));
    EXPECT_EQ(NoteAIThought::fromJson(objectOf(thought.toJson())), thought);

    NoteAIThought empty = thought;
    empty.authorState = QString();
    EXPECT_NE(empty, thought);
    EXPECT_EQ(keysOf(empty.toJson()), QStringLiteral("id,createdAt,suggestion,authorState,model"));
    EXPECT_EQ(NoteAIThought::fromJson(objectOf(empty.toJson())), empty);
}

TEST(NoteAIRecords, OriginRequiresAllKeys)
{
    const NoteAIOrigin origin{newUUID(), QStringLiteral("sig"), QStringLiteral("model"), Date::fromSecondsSince1970(9)};
    EXPECT_EQ(keysOf(origin.toJson()), QStringLiteral("sourceNoteID,sourceSignature,model,createdAt"));
    QJsonObject o = objectOf(origin.toJson());
    EXPECT_EQ(NoteAIOrigin::fromJson(o), origin);
    o.remove(QStringLiteral("model"));
    EXPECT_THROW(NoteAIOrigin::fromJson(o), JsonError);
}
