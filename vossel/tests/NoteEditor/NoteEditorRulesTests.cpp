// The memo editor's decisions that need no widget: layout numbers, texts, find and the
// schedule time form.
#include "platform/Defaults/UserDefaults.h"
#include "vossel/App/ModelClock.h"
#include "vossel/NoteEditor/NoteEditorFind.h"
#include "vossel/NoteEditor/NoteEditorMetrics.h"
#include "vossel/NoteEditor/NoteEditorTexts.h"
#include "vossel/NoteEditor/NoteScheduleTimeEditorState.h"
#include "vossel/TextEditing/BodySearch.h"
#include "vossel/TextEditing/NoteEditorFont.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

using namespace vossel;

TEST(NoteEditorMetrics, ATightCompactEditorSqueezesEveryGap)
{
    NoteEditorMetrics tight{true, false, true, QSizeF(430, 500)};
    EXPECT_TRUE(tight.isTight());
    EXPECT_EQ(tight.bodySpacing(), 6);
    EXPECT_EQ(tight.bodyMinimumHeight(), 36);
    EXPECT_EQ(tight.bodyTopPadding(), 10);
    EXPECT_EQ(tight.tagChipSpacing(), 8);
    EXPECT_EQ(tight.summaryBottomPadding(), 8);
    EXPECT_EQ(tight.bodyBottomPadding(), 8);

    NoteEditorMetrics roomy{true, false, true, QSizeF(430, 650)};
    EXPECT_FALSE(roomy.isTight());
    EXPECT_EQ(roomy.bodySpacing(), 10);
    EXPECT_EQ(roomy.bodyMinimumHeight(), 60);
    EXPECT_EQ(roomy.bodyTopPadding(), 22);
    EXPECT_EQ(roomy.bodyTextWidth(), 430 - 52);
    EXPECT_EQ(roomy.searchFieldWidth(), 110);
    roomy.lowerPanelVisible = false;
    EXPECT_EQ(roomy.bodyBottomPadding(), 4);

    NoteEditorMetrics wide{false, false, true, QSizeF(800, 400)};
    EXPECT_FALSE(wide.isTight()); // only compact editors go tight
    EXPECT_EQ(wide.headerSpacing(), 9);
    EXPECT_EQ(wide.bodyMinimumHeight(), 170);
    EXPECT_EQ(wide.bodyBottomPadding(), 19);
    EXPECT_EQ(wide.bodyTextWidth(), 800 - 84);
    EXPECT_EQ(wide.searchFieldWidth(), 150);
    EXPECT_EQ((NoteEditorMetrics{false, true, true, QSizeF(800, 800)}.bodyMinimumHeight()), 140);
    EXPECT_EQ((NoteEditorMetrics{false, true, true, QSizeF(800, 800)}.headerTopPadding()), 6);
}

TEST(NoteEditorMetrics, HeaderItemsTouchBelow360PointsWide)
{
    EXPECT_EQ((NoteEditorMetrics{true, false, true, QSizeF(359, 650)}.headerSpacing()), 0);
    EXPECT_EQ((NoteEditorMetrics{true, false, true, QSizeF(360, 650)}.headerSpacing()), 4);
}

TEST(NoteEditorMetrics, StoredFontSizesAreClampedAndRounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::tuple<double, double, double>> cases = {
        {13.5, 14, 20}, {30, 18, 24}, {11, 12, 18}, {12.5, 13, 19}, {nan, 13, 19}, {inf, 13, 19}, {-inf, 13, 19},
    };
    for (const auto &[stored, body, title] : cases) {
        EXPECT_EQ(NoteEditorMetrics::bodyFontSize(stored), body) << stored;
        EXPECT_EQ(NoteEditorMetrics::titleFontSize(stored), title) << stored;
    }
}

TEST(NoteEditorFont, StoredTextsParseOrFallBackToAutomatic)
{
    using Case = NoteEditorFont::Case;
    EXPECT_EQ(NoteEditorFont::fromStored(QStringLiteral("serif"))->kind, Case::serif);
    EXPECT_EQ(NoteEditorFont::fromStored(QStringLiteral("custom:Noto Sans CJK KR"))->name, QStringLiteral("Noto Sans CJK KR"));
    EXPECT_FALSE(NoteEditorFont::fromStored(QStringLiteral("custom:")));
    EXPECT_FALSE(NoteEditorFont::fromStored(QStringLiteral("custom:") + QString(201, u'a')));
    EXPECT_TRUE(NoteEditorFont::fromStored(QStringLiteral("custom:") + QString(200, u'a')));
    EXPECT_FALSE(NoteEditorFont::fromStored(QStringLiteral("Serif")));
    EXPECT_EQ(NoteEditorFont::resolvedForEditor(QStringLiteral("custom:없는 글꼴 이름")).kind, Case::automatic);
    EXPECT_EQ(NoteEditorFont::resolvedForEditor(QStringLiteral("nonsense")).kind, Case::automatic);
    EXPECT_EQ(NoteEditorFont::resolvedForEditor(QStringLiteral("rounded")).kind, Case::rounded);
}

TEST(NoteEditorTexts, TagSummaryShowsThreeTagsTheRestAndRelatedThoughts)
{
    const std::vector<std::tuple<std::vector<QString>, int, QString>> cases = {
        {{}, 0, QStringLiteral("태그 없음")},
        {{"a", "b", "c"}, 0, QStringLiteral("#a #b #c")},
        {{"a", "b", "c", "d"}, 0, QStringLiteral("#a #b #c 외 1")},
        {{"a", "b", "c", "d", "e"}, 0, QStringLiteral("#a #b #c 외 2")},
        {{"a"}, 3, QStringLiteral("#a · 이어지는 생각 3")},
        {{}, 150, QStringLiteral("태그 없음 · 이어지는 생각 100")},
    };
    for (const auto &[tags, related, expected] : cases)
        EXPECT_EQ(NoteEditorTexts::tagSummary(tags, related), expected);
}

TEST(NoteEditorTexts, ArchiveLocationNamesTheFolder)
{
    const QUuid base = QUuid::createUuid(), folder = QUuid::createUuid();
    EXPECT_EQ(NoteEditorTexts::archiveLocationText(base, base, QStringLiteral("x")), QStringLiteral("보관함"));
    EXPECT_EQ(NoteEditorTexts::archiveLocationText(folder, base, QStringLiteral("프로젝트")), QStringLiteral("보관함 · 프로젝트"));
    EXPECT_EQ(NoteEditorTexts::archiveLocationText(folder, base, std::nullopt), QStringLiteral("보관함 · 모든 보관함 메모"));
}

TEST(NoteEditorTexts, CreatedDateFollowsTheDateFormat)
{
    const QTimeZone utc = QTimeZone::utc();
    const Date march5 = Date::fromSecondsSince1970(double(QDateTime(QDate(2024, 3, 5), QTime(12, 0), utc).toSecsSinceEpoch()));
    EXPECT_EQ(NoteEditorTexts::createdDate(AppDateFormat::korean, march5, utc), QStringLiteral("2024. 03. 05."));
    EXPECT_EQ(NoteEditorTexts::createdDate(AppDateFormat::american, march5, utc), QStringLiteral("03/05/2024"));
    EXPECT_EQ(NoteEditorTexts::createdDate(AppDateFormat::european, march5, utc), QStringLiteral("05/03/2024"));
    EXPECT_EQ(NoteEditorTexts::createdDate(AppDateFormat::iso8601, march5, utc), QStringLiteral("2024-03-05"));
    EXPECT_EQ(NoteEditorTexts::scheduleChip(AppDateFormat::korean, march5, true, utc), QStringLiteral("03. 05. 종일"));
    const QString timed = NoteEditorTexts::scheduleChip(AppDateFormat::korean, march5.addingSeconds(3 * 3600 + 300), false, utc);
    EXPECT_EQ(timed, QStringLiteral("03. 05. 오후 3:05"));
}

TEST(NoteEditorTexts, ByteCountsAreDecimalAndNeverEmpty)
{
    const std::vector<std::pair<std::int64_t, QString>> cases = {
        {0, QStringLiteral("0바이트")},     {532, QStringLiteral("532바이트")},   {12'345, QStringLiteral("12 KB")},
        {999'999, QStringLiteral("1.0 MB")}, {1'500'000, QStringLiteral("1.5 MB")}, {-3, QStringLiteral("0바이트")},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(NoteEditorTexts::byteCount(bytes), text) << bytes;
}

TEST(NoteEditorTexts, FileRowsTellLinkedFilesAndVideos)
{
    CanvasFile file;
    file.filename = QStringLiteral("회의.m4v");
    file.byteCount = 2'000'000;
    file.typeIdentifier = QStringLiteral("public.data");
    EXPECT_EQ(NoteEditorTexts::fileDetail(file), QStringLiteral("2.0 MB"));
    EXPECT_EQ(NoteEditorTexts::fileOpenLabel(file), QStringLiteral("파일 열기"));
    file.linkPath = QString();
    EXPECT_EQ(NoteEditorTexts::fileDetail(file), QStringLiteral("다른 기기에 있음"));
    file.linkPath = QStringLiteral("/home/u/회의.m4v");
    EXPECT_EQ(NoteEditorTexts::fileDetail(file), QStringLiteral("2.0 MB"));
    file.typeIdentifier = QStringLiteral("public.movie");
    if (CanvasFile::playableKind(file.typeIdentifier) == CanvasFile::PlayableKind::video) {
        EXPECT_EQ(NoteEditorTexts::fileOpenLabel(file), QStringLiteral("영상 열기"));
    }
}

TEST(BodySearch, IgnoresCaseAndAccentsButNotWidthAndNeverOverlaps)
{
    struct Case
    {
        QString text, term;
        qsizetype count;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Café CAFE cafe"), QStringLiteral("cafe"), 3},
        {QStringLiteral("résumé"), QStringLiteral("RESUME"), 1},
        {QStringLiteral("abab"), QStringLiteral("ab"), 2},
        {QStringLiteral("aaaa"), QStringLiteral("aa"), 2},
        {QStringLiteral("각"), QStringLiteral("가"), 0},
        {QStringLiteral("가나 가나"), QStringLiteral("가나"), 2},
        {QStringLiteral("ＡＢＣ"), QStringLiteral("abc"), 0},
        {QStringLiteral("abc"), QStringLiteral("zzz"), 0},
        {QStringLiteral(""), QStringLiteral("a"), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BodySearch::count(c.text, c.term), c.count) << c.text.toStdString() << " / " << c.term.toStdString();
    // Offsets are the original text's, also after a decomposed accent.
    const QString decomposed = QStringLiteral("e\u0301x cafe\u0301");
    const auto found = BodySearch::matches(decomposed, QStringLiteral("CAFÉ"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].location, 4);
    EXPECT_EQ(found[0].length, 5);
    EXPECT_EQ(BodySearch::matches(QStringLiteral("a a a a"), QStringLiteral("a"), 2).size(), 2u);
}

TEST(NoteEditorFind, ATermSettlesThreeSecondsAfterTheLastKeystroke)
{
    auto defaults = std::make_shared<InMemoryUserDefaults>();
    auto clock = std::make_shared<ManualModelClock>();
    NoteEditorFind find(defaults, clock);
    int changes = 0;
    find.onActiveSearchChange = [&] { ++changes; };
    EXPECT_TRUE(find.isOpen());
    find.setSearchText(QStringLiteral("  우유 "));
    clock->advance(2.9);
    EXPECT_FALSE(find.activeSearch());
    find.setSearchText(QStringLiteral("  우유 달걀 ")); // typing again restarts the wait
    clock->advance(2.9);
    EXPECT_FALSE(find.activeSearch());
    clock->advance(0.1);
    EXPECT_EQ(find.activeSearch(), QStringLiteral("우유 달걀"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clock->pendingCount(), 0);

    find.setSearchText(QStringLiteral("   ")); // clearing removes the term at once
    EXPECT_FALSE(find.activeSearch());
    EXPECT_EQ(clock->pendingCount(), 0);

    find.setSearchText(QStringLiteral("Cafe"));
    find.submit(); // Return applies at once
    EXPECT_EQ(find.activeSearch(), QStringLiteral("Cafe"));
    EXPECT_EQ(find.matchCount(QStringLiteral("café CAFÉ caf")), 2);
    find.setSearchText(QStringLiteral(" "));
    find.submit();
    EXPECT_FALSE(find.activeSearch());
    EXPECT_EQ(find.matchCount(QStringLiteral("anything")), 0);

    find.setSearchText(QStringLiteral("x"));
    find.close();
    EXPECT_FALSE(find.isOpen());
    EXPECT_EQ(defaults->boolValue(QString::fromLatin1(NoteEditorFind::searchOpenKey)), false);
    EXPECT_TRUE(find.searchText().isEmpty());
    clock->advance(5);
    EXPECT_FALSE(find.activeSearch()); // the pending term died with the close
    NoteEditorFind other(defaults, clock);
    EXPECT_FALSE(other.isOpen()); // shared by every editor
    other.toggle();
    EXPECT_TRUE(find.isOpen());
}

namespace {
Date at(int day, int hour, int minute)
{
    return Date::fromSecondsSince1970(
        double(QDateTime(QDate(2024, 3, day), QTime(hour, minute), QTimeZone::utc()).toSecsSinceEpoch()));
}
} // namespace

TEST(NoteScheduleTimeEditorState, PresetsAndStartMovesKeepTheRangeSensible)
{
    NoteScheduleTimeEditorState state(at(5, 10, 0), at(5, 11, 0), QTimeZone::utc());
    EXPECT_FALSE(state.canSave()); // nothing changed yet
    EXPECT_EQ(state.selectedPreset(), 60);
    state.applyPreset(30);
    EXPECT_EQ(state.end(), at(5, 10, 30));
    EXPECT_EQ(state.selectedPreset(), 30);
    EXPECT_TRUE(state.canSave());

    NoteScheduleTimeEditorState moved(at(5, 10, 0), at(5, 11, 0), QTimeZone::utc());
    moved.setStart(at(5, 10, 30));
    EXPECT_EQ(moved.end(), at(5, 11, 30));
    moved.pickDay(QDate(2024, 3, 9));
    EXPECT_EQ(moved.start(), at(9, 10, 30));
    EXPECT_EQ(moved.end(), at(9, 11, 30));
    moved.setEnd(at(9, 11, 15));
    EXPECT_EQ(moved.durationMinutes(), 45);
    EXPECT_FALSE(moved.selectedPreset());

    NoteScheduleTimeEditorState late(at(5, 23, 0), at(6, 0, 0), QTimeZone::utc());
    EXPECT_TRUE(late.isValid()); // ending at midnight stays in the day
    late.setEnd(at(6, 0, 1));
    EXPECT_FALSE(late.isValid());
    EXPECT_EQ(late.message(), NoteScheduleTimeEditorState::invalidRangeText);
    late.setEnd(at(5, 23, 0));
    EXPECT_FALSE(late.isValid()); // an empty range
    late.setEnd(at(5, 23, 30));
    late.saveFailed();
    EXPECT_EQ(late.message(), NoteScheduleTimeEditorState::failedText);
    late.applyPreset(15); // the next change clears the refusal
    EXPECT_TRUE(late.message().isEmpty());
}

#include "vossel/NoteEditor/NoteCalendarEntryDrag.h"

#include <QMimeData>

TEST(NoteCalendarEntryDrag, CarriesTheMemoAndThisRunsToken)
{
    const QUuid id = QUuid::createUuid();
    std::unique_ptr<QMimeData> item(NoteCalendarEntryDrag::makeItem(id));
    EXPECT_TRUE(item->hasFormat(QStringLiteral("com.wembi.canvas-note.calendar-entry")));
    EXPECT_EQ(NoteCalendarEntryDrag::noteID(item.get()), id);
    QMimeData forged;
    forged.setData(NoteCalendarEntryDrag::mimeType, QByteArray("0000 ") + id.toString(QUuid::WithoutBraces).toLatin1());
    EXPECT_FALSE(NoteCalendarEntryDrag::noteID(&forged)); // another run's or program's item
    QMimeData bare;
    bare.setData(NoteCalendarEntryDrag::mimeType, id.toString(QUuid::WithoutBraces).toLatin1());
    EXPECT_FALSE(NoteCalendarEntryDrag::noteID(&bare));
    EXPECT_FALSE(NoteCalendarEntryDrag::noteID(nullptr));
}
