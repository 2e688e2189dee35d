#include "NoteTestSupport.h"

#include "VosselCore/Localization/CoreStrings.h"
#include "VosselCore/Note/MemoCanvas.h"

#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

TEST(MemoCanvas, DerivedFlags)
{
    MemoCanvas canvas{.id = newUUID(), .name = QStringLiteral("c"), .createdAt = Date::fromSecondsSince1970(1)};
    EXPECT_FALSE(canvas.isLinkedCanvas());
    EXPECT_FALSE(canvas.isDeleted());
    EXPECT_FALSE(canvas.isHidden());
    canvas.goalID = newUUID();
    EXPECT_TRUE(canvas.isGoalCanvas());
    EXPECT_TRUE(canvas.isLinkedCanvas());
    EXPECT_FALSE(canvas.isHistoryCanvas());
    canvas.goalID.reset();
    canvas.historyID = newUUID();
    EXPECT_TRUE(canvas.isLinkedCanvas());
}

TEST(MemoCanvas, DefaultIdentityAndName)
{
    EXPECT_EQ(uuidText(MemoCanvas::defaultID()), QStringLiteral("6D656D6F-4361-4E76-8173-000000000001"));
    EXPECT_EQ(MemoCanvas::defaultName, QString::fromUtf16(u"메모 캔버스"));
}

TEST(MemoCanvas, NameRule)
{
    struct Case
    {
        QString proposed;
        std::optional<QString> result;
    };
    const QString hangul120 = QString(120, QChar(0xD55C));
    const std::vector<Case> cases{
        {hangul120, hangul120},
        {hangul120 + QLatin1Char('a'), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("  Work  "), QStringLiteral("Work")},
        {QStringLiteral("a\tb"), std::nullopt},
        {QString::fromUtf16(u"a\u200Db"), std::nullopt},
        {QStringLiteral("\nTrips\n"), QStringLiteral("Trips")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MemoCanvas::validatedName(c.proposed), c.result) << c.proposed.toStdString();
}

TEST(MemoCanvas, DisplayNameTranslatesOnlyTheDefaultName)
{
    const QString numbered = MemoCanvas::defaultName + QStringLiteral(" 2");
    CoreStrings::overrideTable(QHash<QString, QString>{{MemoCanvas::defaultName, QStringLiteral("Memo canvas")}});
    EXPECT_EQ(MemoCanvas::displayName(MemoCanvas::defaultName), QStringLiteral("Memo canvas"));
    EXPECT_EQ(MemoCanvas::displayName(numbered), numbered);
    CoreStrings::overrideTable(QHash<QString, QString>{});
    EXPECT_EQ(MemoCanvas::displayName(MemoCanvas::defaultName), MemoCanvas::defaultName);
    CoreStrings::overrideTable(std::nullopt);
}

TEST(MemoCanvas, JSONForm)
{
    MemoCanvas canvas{.id = newUUID(), .name = QStringLiteral("c"), .createdAt = Date::fromSecondsSince1970(10)};
    EXPECT_EQ(keysOf(canvas.toJson()), QStringLiteral("id,name,createdAt"));
    EXPECT_EQ(MemoCanvas::fromJson(objectOf(canvas.toJson())), canvas);

    canvas.deletedAt = Date::fromSecondsSince1970(11);
    canvas.sortOrder = 3;
    canvas.goalID = newUUID();
    canvas.historyID = newUUID();
    canvas.hiddenAt = Date::fromSecondsSince1970(12);
    canvas.noteColor = NoteColor::rose;
    EXPECT_EQ(keysOf(canvas.toJson()),
              QStringLiteral("id,name,createdAt,deletedAt,sortOrder,goalID,historyID,hiddenAt,noteColor"));
    const QJsonObject o = objectOf(canvas.toJson());
    EXPECT_EQ(o.value(QStringLiteral("noteColor")).toString(), QStringLiteral("rose"));
    EXPECT_EQ(MemoCanvas::fromJson(o), canvas);

    QJsonObject missing = o;
    missing.remove(QStringLiteral("createdAt"));
    EXPECT_THROW(MemoCanvas::fromJson(missing), JsonError);
    QJsonObject badSort = o;
    badSort.insert(QStringLiteral("sortOrder"), 1.5);
    EXPECT_THROW(MemoCanvas::fromJson(badSort), JsonError);
}
