#include "VosselCore/Base/UnicodeSearch.h"
#include "vossel/NoteEditor/NoteIndexPicker.h"
#include "vossel/NoteEditor/NoteIndexRow.h"
#include "vossel/NoteEditor/NoteKindIndex.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vossel;
using Picker = NoteIndexPickerState;

namespace {
struct Model
{
    std::vector<NoteIndexEntry> indexes;
    std::vector<std::pair<QString, QUuid>> given;
    bool store = true;
    bool refuse = false;
    std::vector<std::pair<QUuid, std::vector<QUuid>>> hidden;

    NoteIndexServices services()
    {
        NoteIndexServices s;
        s.hasStore = [this] { return store; };
        s.allIndexes = [this] { return indexes; };
        s.giveIndex = [this](const QString &name, const QUuid &note) -> std::optional<QUuid> {
            if (refuse)
                return std::nullopt;
            given.emplace_back(name, note);
            return QUuid::createUuid();
        };
        s.isIndexCard = [this](const QUuid &id) {
            return std::any_of(indexes.begin(), indexes.end(), [&](const NoteIndexEntry &e) { return e.id == id; });
        };
        s.hideIndexConnections = [this](const QUuid &card, const std::vector<QUuid> &notes) { hidden.emplace_back(card, notes); };
        return s;
    }
};

QStringList names(const std::vector<Picker::Choice> &choices)
{
    QStringList out;
    for (const auto &c : choices)
        out << (std::holds_alternative<Picker::Index>(c) ? std::get<Picker::Index>(c).name
                                                         : "+" + std::get<Picker::Create>(c).name);
    return out;
}
} // namespace

TEST(NoteIndexNames, KeysFoldCaseAndWidthButNotAccents)
{
    EXPECT_EQ(NoteIndexNames::key(QStringLiteral(" Travel ")), NoteIndexNames::key(QStringLiteral("TRAVEL")));
    EXPECT_EQ(NoteIndexNames::key(QStringLiteral("ＡＢＣ")), NoteIndexNames::key(QStringLiteral("abc")));
    EXPECT_NE(NoteIndexNames::key(QStringLiteral("cafe")), NoteIndexNames::key(QStringLiteral("café")));
    EXPECT_TRUE(text::localizedStandardContains(u"Café 노트", u"cafe"));
    EXPECT_FALSE(text::localizedStandardContains(u"각", u"가"));
    EXPECT_TRUE(text::localizedStandardContains(u"가나", u"가"));
}

TEST(NoteIndexPicker, OffersFiltersAndCreates)
{
    Model model;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    model.indexes = {{a, "여행 2"}, {b, "Travel"}, {c, "여행 10"}};
    const QUuid memo = QUuid::createUuid();

    Picker picker(model.services(), memo, {c});
    picker.load();
    EXPECT_EQ(names(picker.choices()), (QStringList{"Travel", "여행 2"}));
    picker.setQuery(QStringLiteral("  travel "));
    EXPECT_EQ(names(picker.choices()), (QStringList{"Travel"}));
    picker.setQuery(QStringLiteral("여행 10")); // given already: not offered, not created
    EXPECT_TRUE(picker.choices().empty());
    EXPECT_EQ(picker.emptyText(), QStringLiteral("더 줄 색인이 없어요."));
    picker.setQuery(QStringLiteral("여행"));
    EXPECT_EQ(names(picker.choices()), (QStringList{"여행 2", "+여행"}));
    picker.moveHighlightDown();
    picker.moveHighlightDown();
    EXPECT_EQ(picker.highlighted(), 1);
    EXPECT_TRUE(picker.submit());
    ASSERT_EQ(model.given.size(), 1u);
    EXPECT_EQ(model.given[0], std::make_pair(QStringLiteral("여행"), memo));

    model.refuse = true;
    EXPECT_FALSE(picker.submit());
    EXPECT_TRUE(picker.failed());
    picker.setQuery(QString(100, u'가'));
    EXPECT_EQ(picker.query().size(), 80);
    EXPECT_FALSE(picker.failed());

    Model empty;
    Picker first(empty.services(), memo, {});
    first.load();
    EXPECT_EQ(first.emptyText(), QStringLiteral("아직 색인이 없어요. 이름을 쓰고 Return을 누르면 만들어요."));
    empty.store = false;
    first.setQuery(QStringLiteral("새 색인"));
    EXPECT_FALSE(first.submit());
    EXPECT_TRUE(empty.given.empty());
}

TEST(NoteIndexRow, RemovesOnlyRealIndexesAndClosesThePickerForAnotherMemo)
{
    Model model;
    const QUuid a = QUuid::createUuid();
    model.indexes = {{a, "여행"}};
    NoteIndexRow row(model.services());
    const QUuid memo = QUuid::createUuid();
    row.show(memo, model.indexes, true);
    row.removeIndex({QUuid::createUuid(), "없음"});
    EXPECT_TRUE(model.hidden.empty());
    row.removeIndex(model.indexes[0]);
    ASSERT_EQ(model.hidden.size(), 1u);
    EXPECT_EQ(model.hidden[0].second, std::vector<QUuid>{memo});
    row.setAdding(true);
    EXPECT_TRUE(row.isAdding());
    row.show(QUuid::createUuid(), {}, true);
    EXPECT_FALSE(row.isAdding());
}

TEST(NoteKindIndex, PublishesOnlyRealChanges)
{
    NoteKindIndex index;
    int published = 0;
    QObject::connect(&index, &NoteKindIndex::readingsChanged, [&] { ++published; });
    const QUuid memo = QUuid::createUuid();
    index.setReading(std::nullopt, memo);
    NoteKindReading quote{NoteKind::quote, std::nullopt, QStringLiteral("책")};
    index.setReading(quote, memo);
    index.setReading(quote, memo);
    quote.quotedBook.reset();
    index.setReading(quote, memo);
    NoteKindReading record{NoteKind::record, NoteRecordReading{QStringLiteral("달리기"), 5, QStringLiteral("km")}, {}};
    index.setReading(record, memo);
    record.record->amount = 6;
    index.setReading(record, memo);
    index.setReading(std::nullopt, memo);
    EXPECT_EQ(published, 5);
    EXPECT_TRUE(index.readings().empty());
}
