#include "NoteTestSupport.h"

#include "VosselCore/Localization/CoreStrings.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

NoteImageAttachment image(const QString &name)
{
    return NoteImageAttachment{newUUID(), name, QStringLiteral("public.png"), 10, 10, 100};
}

CanvasFile fileCard(const QString &name, const QString &type)
{
    CanvasFile f;
    f.noteID = newUUID();
    f.filename = name;
    f.typeIdentifier = type;
    f.byteCount = 10;
    return f;
}

} // namespace

TEST(NoteDisplayTitle, FollowsTitleThenBodyRules)
{
    struct Case
    {
        QString title, body, expected;
    };
    const QString seventy = QString(70, QLatin1Char('a'));
    const std::vector<Case> cases{
        {QStringLiteral("  word \n"), QStringLiteral("body"), QStringLiteral("word")},
        {QString(), QStringLiteral("\n\nfirst line\nsecond line"), QStringLiteral("first line")},
        {QStringLiteral(" \t"), seventy, QString(60, QLatin1Char('a'))},
        {QString(), QStringLiteral("   "), QStringLiteral("   ")},
        {QString(), QStringLiteral("  indented\nnext"), QStringLiteral("  indented")},
        {QString(), QStringLiteral("\r\nafter crlf"), QStringLiteral("after crlf")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(makeNote(c.title, c.body).displayTitle(), c.expected) << c.title.toStdString() << "|" << c.body.toStdString();
    }
}

TEST(NoteDisplayTitle, CountsCharactersNotCodeUnits)
{
    // 61 family emoji (several scalars each): the first 60 whole characters are kept.
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QString body;
    for (int i = 0; i < 61; ++i)
        body += family;
    QString expected;
    for (int i = 0; i < 60; ++i)
        expected += family;
    EXPECT_EQ(makeNote({}, body).displayTitle(), expected);
}

TEST(NoteDisplayTitle, GivesFirstLineWithBracketBeyondSixtyRaw)
{
    const QString line = QString(65, QLatin1Char('b')) + QStringLiteral("[x](https://example.com)");
    EXPECT_EQ(makeNote({}, line).displayTitle(), QString(60, QLatin1Char('b')));
}

TEST(NoteDisplayTitle, FallsBackToAttachmentNames)
{
    Note note = makeNote();
    note.images = std::vector<NoteImageAttachment>{image(QStringLiteral("first.png")), image(QStringLiteral("second.png"))};
    note.pdf = CanvasPDF{note.id, QStringLiteral("doc.pdf"), 1};
    EXPECT_EQ(note.displayTitle(), QStringLiteral("first.png"));

    note.images = std::vector<NoteImageAttachment>{};
    note.file = fileCard(QStringLiteral("movie.mov"), QStringLiteral("com.apple.quicktime-movie"));
    EXPECT_EQ(note.displayTitle(), QStringLiteral("doc.pdf"));

    note.pdf.reset();
    EXPECT_EQ(note.displayTitle(), QStringLiteral("movie.mov"));

    note.file->filename = QString(80, QLatin1Char('f'));
    EXPECT_EQ(note.displayTitle(), QString(60, QLatin1Char('f')));
}

TEST(NoteDisplayTitle, DefaultTitleIsLocalized)
{
    const QString key = QString::fromUtf16(u"새로운 생각");
    EXPECT_EQ(makeNote({}, QStringLiteral("\n\n")).displayTitle(), key);

    CoreStrings::overrideTable(QHash<QString, QString>{{key, QStringLiteral("New thought")}});
    EXPECT_EQ(makeNote().displayTitle(), QStringLiteral("New thought"));
    CoreStrings::overrideTable(QHash<QString, QString>{});
    EXPECT_EQ(makeNote().displayTitle(), key);
    CoreStrings::overrideTable(std::nullopt);
}

TEST(NoteDerived, AttachmentAndPlayableKinds)
{
    Note note = makeNote();
    note.images = std::vector<NoteImageAttachment>{image(QStringLiteral("a.png"))};
    EXPECT_FALSE(note.hasAttachment());
    EXPECT_FALSE(note.isArchived());
    EXPECT_FALSE(note.isSecureCard());

    note.file = fileCard(QStringLiteral("clip.mov"), QStringLiteral("com.apple.quicktime-movie"));
    EXPECT_TRUE(note.hasAttachment());
    EXPECT_TRUE(note.isVideoFile());
    EXPECT_FALSE(note.isAudioFile());

    note.file->typeIdentifier = QStringLiteral("public.mp3");
    EXPECT_TRUE(note.isAudioFile());
    EXPECT_FALSE(note.isVideoFile());

    note.file->typeIdentifier = QStringLiteral("public.plain-text");
    EXPECT_FALSE(note.isAudioFile());
    EXPECT_FALSE(note.isVideoFile());

    note.file->typeIdentifier = QStringLiteral("com.apple.quicktime-movie");
    note.secureCard = validEnvelope();
    EXPECT_TRUE(note.isSecureCard());
    EXPECT_FALSE(note.isVideoFile());

    note.archivedAt = Date::fromSecondsSince1970(1);
    EXPECT_TRUE(note.isArchived());
}

TEST(CanvasFilePlayableKind, KnowsTypeIdentifiersAndMimeNames)
{
    EXPECT_EQ(CanvasFile::playableKind(QStringLiteral("public.mpeg-4")), CanvasFile::PlayableKind::video);
    EXPECT_EQ(CanvasFile::playableKind(QStringLiteral("com.apple.m4a-audio")), CanvasFile::PlayableKind::audio);
    EXPECT_EQ(CanvasFile::playableKind(QStringLiteral("video/mp4")), CanvasFile::PlayableKind::video);
    EXPECT_EQ(CanvasFile::playableKind(QStringLiteral("audio/mpeg")), CanvasFile::PlayableKind::audio);
    EXPECT_EQ(CanvasFile::playableKind(QStringLiteral("public.jpeg")), CanvasFile::PlayableKind::none);
    EXPECT_EQ(CanvasFile::playableKind(QString()), CanvasFile::PlayableKind::none);
}

TEST(NoteCanvasPosition, ValidWithinCanvasBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double x, y;
        bool valid;
    };
    for (const Case &c : std::vector<Case>{{0, 0, true}, {100000, 100000, true}, {-0.5, 10, false},
                                           {100000.5, 0, false}, {nan, 1, false}, {1, inf, false}}) {
        EXPECT_EQ((NoteCanvasPosition{c.x, c.y}.isValid()), c.valid) << c.x << "," << c.y;
    }
}

TEST(NoteColor, RawValuesAndBackgrounds)
{
    EXPECT_EQ(parseRawValue<NoteColor>(u"paper"), NoteColor::paper);
    EXPECT_FALSE(parseRawValue<NoteColor>(u"Paper"));
    EXPECT_FALSE(parseRawValue<NoteColor>(u""));
    EXPECT_FALSE(backgroundRGB(NoteColor::paper));
    EXPECT_EQ(backgroundRGB(NoteColor::mint), (NoteColorRGB{0.77, 0.93, 0.85}));
    const auto all = allCases<NoteColor>();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all.front(), NoteColor::paper);
    EXPECT_EQ(all.back(), NoteColor::mint);
    for (NoteColor c : all)
        EXPECT_EQ(parseRawValue<NoteColor>(rawValue(c)), c);
}

TEST(NoteEquality, LinkedTagsCount)
{
    const Note a = makeNote(QStringLiteral("t"), QStringLiteral("b"));
    Note b = a;
    EXPECT_EQ(a, b);
    b.linkedTags = std::vector<QString>{};
    EXPECT_NE(a, b);
}

TEST(NoteSizes, RangesAreClosed)
{
    EXPECT_TRUE(Note::canvasWidthRange.contains(240));
    EXPECT_TRUE(Note::canvasWidthRange.contains(960));
    EXPECT_FALSE(Note::canvasWidthRange.contains(960.5));
    EXPECT_TRUE(Note::canvasHeightRange.contains(120));
    EXPECT_TRUE(Note::canvasHeightRange.contains(4000));
    EXPECT_FALSE(Note::canvasHeightRange.contains(119));
}

TEST(NoteDisplayTitle, TitledLinkBecomesItsTitle)
{
    const QString body = QStringLiteral("[Swift guide](https://example.com/guide) and more words follow here to pass sixty chars\nnext");
    const QString expected = QStringLiteral("Swift guide and more words follow here to pass sixty chars");
    EXPECT_EQ(makeNote({}, body).displayTitle(), expected.left(60));

    // A link whose markup runs past the 60th character is still read whole.
    const QString longer = QString(50, QLatin1Char('x')) + QStringLiteral(" [title](https://example.com/a/very/long/path)");
    EXPECT_EQ(makeNote({}, longer).displayTitle(), QString(50, QLatin1Char('x')) + QStringLiteral(" title"));
}
