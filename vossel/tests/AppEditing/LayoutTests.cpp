#include "vossel/tests/AppEditing/EditingFixture.h"

#include <cmath>
#include <limits>

using namespace vossel;
using namespace vossel::testing;

namespace {

const QString newKey = AppModelLayout::noteWindowContentSizeKey;
const QString oldKey = AppModelLayout::legacyNoteWindowContentSizeKey;

// Counts the writes of a preferences object.
class CountingDefaults : public UserDefaults
{
public:
    std::optional<QVariant> value(const QString &key) const override { return m_store.value(key); }
    void setValue(const QString &key, const QVariant &value) override
    {
        ++writes;
        m_store.setValue(key, value);
    }
    void removeValue(const QString &key) override { m_store.removeValue(key); }
    QStringList keys() const override { return m_store.keys(); }
    int writes = 0;

private:
    InMemoryUserDefaults m_store;
};

} // namespace

TEST_F(EditingTest, MemoWindowSizeReadsTheNewKeyThenTheOlderHeight)
{
    struct Case
    {
        const char *name;
        std::optional<QVariant> stored;
        std::optional<QVariant> older;
        std::optional<QSizeF> size;
    };
    const QVariant text = QStringLiteral("800,600");
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, std::nullopt},
        {"new key", QVariantList{800.0, 600.0}, std::nullopt, QSizeF(800, 600)},
        {"new key out of bounds", QVariantList{300.0, 600.0}, QVariantList{900.0, 700.0}, std::nullopt},
        {"older height", std::nullopt, QVariantList{900.0, 700.0}, QSizeF(430, 700)},
        {"older height too low", std::nullopt, QVariantList{900.0, 300.0}, std::nullopt},
        {"three numbers", QVariantList{1.0, 2.0, 3.0}, QVariantList{500.0, 800.0}, QSizeF(430, 800)},
        {"text", text, QVariantList{500.0, 800.0}, QSizeF(430, 800)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        preferences->removeValue(newKey);
        preferences->removeValue(oldKey);
        if (c.stored)
            preferences->setValue(newKey, *c.stored);
        if (c.older)
            preferences->setValue(oldKey, *c.older);
        EXPECT_EQ(model->noteWindowContentSize(), c.size);
    }
}

TEST_F(EditingTest, MemoWindowSizeIsSavedOnlyWithinBoundsAndWhenItChanged)
{
    auto counting = std::make_shared<CountingDefaults>();
    model->preferences = counting;
    const double nan = std::nan("");
    for (QSizeF refused : {QSizeF(429, 600), QSizeF(600, 449), QSizeF(nan, 600),
                           QSizeF(600, std::numeric_limits<double>::infinity())})
        model->saveNoteWindowContentSize(refused);
    EXPECT_EQ(counting->writes, 0);

    counting->setValue(oldKey, QVariantList{900.0, 700.0});
    counting->writes = 0;
    model->saveNoteWindowContentSize(QSizeF(430, 700));
    EXPECT_EQ(counting->writes, 0);
    model->saveNoteWindowContentSize(QSizeF(20000, 20000));
    EXPECT_EQ(counting->writes, 1);
    model->saveNoteWindowContentSize(QSizeF(20000, 20000));
    EXPECT_EQ(counting->writes, 1);
    EXPECT_EQ(model->noteWindowContentSize(), QSizeF(20000, 20000));
}

TEST_F(EditingTest, SidebarScaleIsClampedAndWrittenOnEveryCall)
{
    model->setSidebarWidthScale(0.5);
    EXPECT_EQ(model->sidebarWidthScale(), 1.0);
    model->setSidebarWidthScale(3);
    EXPECT_EQ(model->sidebarWidthScale(), 2.0);
    EXPECT_EQ(preferences->doubleValue(AppModelPanels::sidebarWidthScaleKey), 2.0);

    auto counting = std::make_shared<CountingDefaults>();
    model->preferences = counting;
    model->setSidebarWidthScale(std::nan(""));
    EXPECT_EQ(counting->writes, 0);
    notices = 0;
    model->setSidebarWidthScale(1.5);
    model->setSidebarWidthScale(1.5);
    EXPECT_EQ(counting->writes, 2);
    EXPECT_EQ(notices, 2);
}

TEST_F(EditingTest, BoardFractionIsKeptPerMode)
{
    model->boardSidebarMode = BoardSidebarMode::calendar;
    model->setCalendarWidthFraction(0.4);
    EXPECT_EQ(preferences->doubleValue(AppModelLayout::boardSidebarWidthFractionKey(BoardSidebarMode::calendar)), 0.4);

    model->boardSidebarMode = BoardSidebarMode::today;
    model->resetCalendarWidthFraction();
    EXPECT_EQ(model->calendarWidthFraction(), 0.0);
    EXPECT_EQ(preferences->doubleValue(AppModelLayout::boardSidebarWidthFractionKey(BoardSidebarMode::today)), 0.0);

    model->boardSidebarMode = BoardSidebarMode::calendar;
    EXPECT_EQ(model->calendarWidthFraction(), 0.4);
    model->resetCalendarWidthFraction();
    EXPECT_EQ(preferences->doubleValue(AppModelLayout::boardSidebarWidthFractionKey(BoardSidebarMode::calendar)), 0.25);

    // Published and stored already: nothing changes.
    auto counting = std::make_shared<CountingDefaults>();
    counting->setDouble(AppModelLayout::boardSidebarWidthFractionKey(BoardSidebarMode::calendar), 0.25);
    counting->writes = 0;
    model->preferences = counting;
    notices = 0;
    model->setCalendarWidthFraction(0.25);
    EXPECT_EQ(counting->writes, 0);
    EXPECT_EQ(notices, 0);
}

TEST_F(EditingTest, StoredBoardFractionsByMode)
{
    struct Case
    {
        const char *name;
        BoardSidebarMode mode;
        std::optional<double> own;
        std::optional<double> older;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"calendar from the older key", BoardSidebarMode::calendar, std::nullopt, 0.9, 0.8},
        {"to-dos from the older key", BoardSidebarMode::todos, std::nullopt, 0.05, 0.1},
        {"today ignores the older key", BoardSidebarMode::today, std::nullopt, 0.5, 0},
        {"today stores 0", BoardSidebarMode::today, 0.0, std::nullopt, 0},
        {"today stores 0.05", BoardSidebarMode::today, 0.05, std::nullopt, 0.1},
        {"calendar stores 0", BoardSidebarMode::calendar, 0.0, std::nullopt, 0.1},
        {"infinite", BoardSidebarMode::todos, inf, std::nullopt, 0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InMemoryUserDefaults defaults;
        if (c.own)
            defaults.setDouble(AppModelLayout::boardSidebarWidthFractionKey(c.mode), *c.own);
        if (c.older)
            defaults.setDouble(AppModelPanels::legacyWidthFractionKey, *c.older);
        EXPECT_EQ(AppModelPanels::storedCalendarWidthFraction(c.mode, defaults), c.expected);
    }
}
