#include "NoteTestSupport.h"

#include "VosselCore/Note/NoteAnalysis.h"
#include "VosselCore/Note/RelatedNote.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

TEST(ConnectionKind, RawValuesAreExact)
{
    EXPECT_EQ(parseRawValue<ConnectionKind>(u"ai"), ConnectionKind::ai);
    for (const char16_t *raw : {u"AI", u"Manual", u"KEYWORD", u""})
        EXPECT_FALSE(parseRawValue<ConnectionKind>(QStringView(raw))) << QString::fromUtf16(raw).toStdString();
}

TEST(NoteConnection, IdAndJSON)
{
    const QUuid a = newUUID(), b = newUUID();
    NoteConnection c{a, b, ConnectionKind::manual, QStringLiteral("why"), 0.5, false};
    EXPECT_EQ(c.id(), uuidText(a) + QLatin1Char(':') + uuidText(b));
    EXPECT_EQ(c.id().size(), 73);
    EXPECT_NE((NoteConnection{b, a, c.kind, c.reason, c.score, c.isHidden}.id()), c.id());

    EXPECT_EQ(keysOf(c.toJson()), QStringLiteral("sourceID,targetID,kind,reason,score,isHidden"));
    QJsonObject o = objectOf(c.toJson());
    o.insert(QStringLiteral("extra"), 1);
    EXPECT_EQ(NoteConnection::fromJson(o), c);
    for (const char *key : {"sourceID", "targetID", "kind", "reason", "score", "isHidden"}) {
        QJsonObject missing = o;
        missing.remove(QLatin1String(key));
        EXPECT_THROW(NoteConnection::fromJson(missing), JsonError) << key;
    }
    o.insert(QStringLiteral("kind"), QStringLiteral("Manual"));
    EXPECT_THROW(NoteConnection::fromJson(o), JsonError);
}

TEST(NoteConnection, NaNScoreIsNeverEqual)
{
    const NoteConnection c{newUUID(), newUUID(), ConnectionKind::ai, QString(),
                           std::numeric_limits<double>::quiet_NaN(), false};
    const NoteConnection copy = c;
    EXPECT_NE(c, copy);
}

TEST(RelatedNote, SharedTagsOrderedCommonTagsNot)
{
    const Note note = makeNote(QStringLiteral("t"));
    RelatedNote a(note, QStringLiteral("r"), 0.4, ConnectionKind::keyword);
    RelatedNote b = a;
    EXPECT_EQ(a.id(), note.id);
    a.sharedTags = {QStringLiteral("x"), QStringLiteral("y")};
    b.sharedTags = {QStringLiteral("y"), QStringLiteral("x")};
    EXPECT_NE(a, b);
    b.sharedTags = a.sharedTags;
    a.commonTags.insert(QStringLiteral("x"));
    a.commonTags.insert(QStringLiteral("y"));
    b.commonTags.insert(QStringLiteral("y"));
    b.commonTags.insert(QStringLiteral("x"));
    EXPECT_EQ(a, b);
}

TEST(NoteAnalysis, DecodesDefaultsAndRoundTrips)
{
    const NoteAnalysis minimal = NoteAnalysis::fromJson(parse(R"({"tags": [], "links": []})"));
    EXPECT_TRUE(minimal.unrelatedNoteIDs.empty());
    EXPECT_FALSE(minimal.continuation);
    EXPECT_EQ(keysOf(minimal.toJson()), QStringLiteral("tags,links,unrelatedNoteIDs,namedTags,fieldTags"));

    const NoteAnalysis nulls = NoteAnalysis::fromJson(
        parse(R"({"tags": ["a"], "links": [], "continuation": null, "unrelatedNoteIDs": null, "namedTags": null})"));
    EXPECT_FALSE(nulls.continuation);
    EXPECT_TRUE(nulls.unrelatedNoteIDs.empty());

    EXPECT_THROW(NoteAnalysis::fromJson(parse(R"({"tags": [], "links": [], "continuation": {}})")), JsonError);
    EXPECT_THROW(NoteAnalysis::fromJson(parse(R"({"tags": [], "links": null})")), JsonError);
    EXPECT_THROW(NoteAnalysis::fromJson(parse(R"({"tags": [], "links": [{"noteID": "x", "reason": "r", "confidence": 1}]})")),
                 JsonError);

    const QString id = uuidText(newUUID());
    const NoteAnalysis full = NoteAnalysis::fromJson(parse(
        QStringLiteral(R"({"tags": ["b","a"], "links": [{"noteID": "%1", "reason": "r", "confidence": 1}],
            "continuation": {"title": "t", "body": "b", "reason": "r"}, "fieldTags": ["f"]})")
            .arg(id).toUtf8().constData()));
    ASSERT_EQ(full.links.size(), 1u);
    EXPECT_EQ(full.links[0].confidence, 1.0);
    EXPECT_EQ(NoteAnalysis::fromJson(objectOf(full.toJson())), full);
    NoteAnalysis reordered = full;
    std::swap(reordered.tags[0], reordered.tags[1]);
    EXPECT_NE(reordered, full);
}
