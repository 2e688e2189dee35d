#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/VosselDateField.h"
#include "theme/Controls/VosselDigitField.h"
#include "theme/tests/ControlTestSupport.h"
#include "theme/tests/QtTestApplication.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

const QTimeZone seoul("Asia/Seoul");

Date seoulDay(int year, int month, int day, int hour = 0)
{
    return Date{double(QDateTime(QDate(year, month, day), QTime(hour, 0), seoul).toSecsSinceEpoch())};
}

class DateFieldTest : public ::testing::Test
{
protected:
    DateFieldTest()
    {
        preferences->setString("Wembi.dateFormat.v1", "korean");
        field = makeField(seoulDay(2020, 1, 2), {seoulDay(1900, 1, 1), seoulDay(2026, 9, 26, 15)});
    }

    std::unique_ptr<VosselDateField> makeField(Date selection, VosselDateField::Range range)
    {
        auto made = std::make_unique<VosselDateField>(selection, range, "life-history-entry-date", preferences);
        made->setTimeZone(seoul);
        made->refreshTextFromSelection();
        QObject::connect(made.get(), &VosselDateField::selectionChanged, [this](Date d) { picked.push_back(d); });
        return made;
    }

    QLineEdit *edit() { return field->digitField()->lineEdit(); }

    // Focus as the window system gives it, then keystrokes.
    void beginEditing()
    {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(edit(), &in);
    }
    void endEditing()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(edit(), &out);
    }
    void clearAndType(const QString &keys)
    {
        beginEditing();
        edit()->selectAll();
        key(edit(), Qt::Key_Backspace);
        type(keys);
    }
    void type(const QString &keys)
    {
        for (QChar c : keys)
            key(edit(), 0, Qt::NoModifier, QString(c));
    }
    std::vector<QString> shownWhileTyping(const QString &keys)
    {
        std::vector<QString> shown;
        for (QChar c : keys) {
            type(QString(c));
            shown.push_back(edit()->text());
        }
        return shown;
    }

    std::shared_ptr<InMemoryUserDefaults> preferences = std::make_shared<InMemoryUserDefaults>();
    std::unique_ptr<VosselDateField> field;
    std::vector<Date> picked;
};

} // namespace

TEST_F(DateFieldTest, ShowsTheSelectionInTheMaskWithoutAHint)
{
    EXPECT_EQ(field->text(), "2020.01.02");
    EXPECT_TRUE(field->isValid());
    EXPECT_TRUE(field->hintLabel()->isHidden());
    EXPECT_EQ(field->calendarButton()->objectName(), "life-history-entry-date-calendar");
    EXPECT_EQ(edit()->objectName(), "life-history-entry-date");
    EXPECT_EQ(edit()->placeholderText(), "YYYY.MM.DD");
}

TEST_F(DateFieldTest, TypingPutsSeparatorsInAndShowsTheHint)
{
    clearAndType("");
    EXPECT_EQ(shownWhileTyping("20240305"),
              (std::vector<QString>{"2", "20", "202", "2024.", "2024.0", "2024.03.", "2024.03.0", "2024.03.05"}));
    EXPECT_FALSE(field->isValid());
    EXPECT_FALSE(field->hintLabel()->isHidden());
    EXPECT_EQ(field->hintText(), "YYYY.MM.DD 숫자를 끝까지 입력한 뒤 Enter를 눌러 주세요.");
    type("9");
    EXPECT_EQ(edit()->text(), "2024.03.05");
    key(edit(), Qt::Key_Return);
    EXPECT_TRUE(field->isValid());
    EXPECT_EQ(field->selection(), seoulDay(2024, 3, 5));
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(DateFieldTest, BackspaceOverAnAddedSeparatorTakesTheDigitBeforeIt)
{
    clearAndType("2024");
    key(edit(), Qt::Key_Backspace);
    EXPECT_EQ(edit()->text(), "202");
}

TEST_F(DateFieldTest, ReturnKeepsTheTextAndSelectionForDaysThatDoNotExistOrLieOutside)
{
    struct Case
    {
        const char *typed;
        bool commits;
    };
    for (const Case &c : {Case{"20240230", false}, Case{"20260927", false}, Case{"20260926", true},
                          Case{"18991231", false}, Case{"19000101", true}}) {
        field = makeField(seoulDay(2020, 1, 2), {seoulDay(1900, 1, 1), seoulDay(2026, 9, 26, 15)});
        clearAndType(c.typed);
        const QString typed = edit()->text();
        key(edit(), Qt::Key_Return);
        EXPECT_EQ(field->isValid(), c.commits) << c.typed;
        if (!c.commits) {
            EXPECT_EQ(field->selection(), seoulDay(2020, 1, 2)) << c.typed;
            EXPECT_EQ(edit()->text(), typed) << c.typed;
        }
    }
    // A lower end after its day's midnight refuses that day: the typed date is the midnight.
    field = makeField(seoulDay(2020, 1, 2), {seoulDay(2000, 1, 1, 9), seoulDay(2026, 1, 1)});
    clearAndType("20000101");
    key(edit(), Qt::Key_Return);
    EXPECT_FALSE(field->isValid());
}

TEST_F(DateFieldTest, LeavingWithAHalfTypedDateKeepsItAndTheHint)
{
    clearAndType("2024.0");
    endEditing();
    EXPECT_EQ(field->text(), "2024.0");
    EXPECT_FALSE(field->isValid());
    EXPECT_EQ(field->selection(), seoulDay(2020, 1, 2));
    EXPECT_TRUE(picked.empty());
}

TEST_F(DateFieldTest, TheCallersSelectionShowsAtOnceUnlessTheUserIsEditing)
{
    field->setSelection(seoulDay(999, 12, 31));
    EXPECT_EQ(field->text(), "0999.12.31");
    clearAndType("2011");
    field->setSelection(seoulDay(2001, 1, 1));
    EXPECT_EQ(edit()->text(), "2011.");
    EXPECT_TRUE(picked.empty());
}

TEST_F(DateFieldTest, AnotherStoredFormatReRendersAnIdleFieldAndFlagsAnEditedOne)
{
    field->setSelection(seoulDay(2024, 3, 5));
    preferences->setString("Wembi.dateFormat.v1", "american");
    field->storedFormatChanged();
    EXPECT_EQ(field->text(), "03/05/2024");
    EXPECT_EQ(edit()->placeholderText(), "MM/DD/YYYY");
    clearAndType("3/");
    EXPECT_EQ(edit()->text(), "03/");
    preferences->setString("Wembi.dateFormat.v1", "iso8601");
    field->storedFormatChanged();
    EXPECT_FALSE(field->isValid());
    EXPECT_EQ(field->text(), "03/");
}

TEST_F(DateFieldTest, PickingADayWritesItAndKeepsThePopoverOpen)
{
    QWidget window;
    field->setParent(&window);
    window.show();
    click(field->calendarButton());
    EXPECT_TRUE(field->showsCalendar());
    ASSERT_TRUE(field->calendar());
    EXPECT_EQ(field->calendar()->maximumDate(), QDate(2026, 9, 26));
    emit field->calendar()->clicked(QDate(2023, 7, 14));
    EXPECT_EQ(field->selection(), seoulDay(2023, 7, 14));
    EXPECT_EQ(field->text(), "2023.07.14");
    EXPECT_TRUE(field->isValid());
    EXPECT_TRUE(field->showsCalendar());

    // While the entry is being edited, the picked day waits for Return.
    clearAndType("1");
    emit field->calendar()->clicked(QDate(2022, 2, 2));
    EXPECT_EQ(field->selection(), seoulDay(2022, 2, 2));
    EXPECT_EQ(edit()->text(), "2022.02.02");
    EXPECT_FALSE(field->isValid());
    key(edit(), Qt::Key_Return);
    EXPECT_TRUE(field->isValid());
    field->setShowsCalendar(false);
    EXPECT_FALSE(field->showsCalendar());
    field->setParent(nullptr);
}
