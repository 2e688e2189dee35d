#include "theme/Controls/VosselDigitField.h"
#include "theme/Typography/VosselFont.h"
#include "theme/tests/ControlTestSupport.h"
#include "theme/tests/QtTestApplication.h"

#include <QInputMethodEvent>
#include <gtest/gtest.h>

using namespace vossel;
using namespace vossel::testing;

namespace {

// A digit field with a recording transform.
struct Fixture
{
    explicit Fixture(std::function<QString(const QString &, const QString &)> transform =
                         [](const QString &, const QString &typed) { return typed; })
        : field("", {.placeholder = "D-30",
                     .accessibilityIdentifier = "goal-manager-edit-deadline-days",
                     .fontSize = 12,
                     .transform =
                         [this, transform](const QString &previous, const QString &typed) {
                             calls.push_back({previous, typed});
                             return transform(previous, typed);
                         },
                     .onEditingChanged = [this](bool editing) { editingReports.push_back(editing); },
                     .onSubmit = [this] { ++submits; }})
    {
        QObject::connect(&field, &VosselDigitField::textChanged, [this](const QString &t) { written.push_back(t); });
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            key(field.lineEdit(), 0, Qt::NoModifier, QString(c));
    }
    void compose(const QString &preedit, const QString &commit = {})
    {
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty())
            event.setCommitString(commit);
        QApplication::sendEvent(field.lineEdit(), &event);
    }
    std::vector<std::pair<QString, QString>> calls;
    std::vector<bool> editingReports;
    std::vector<QString> written;
    int submits = 0;
    VosselDigitField field;
};

QString digitsOnly(const QString &, const QString &typed)
{
    QString out;
    for (QChar c : typed)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

TEST(VosselDigitField, ComposedInputIsLeftAloneUntilItIsCommitted)
{
    Fixture f;
    f.compose(u"ㅎ"_qs);
    f.compose(u"하"_qs);
    f.compose(u"한"_qs);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(f.written.empty());
    f.compose({}, u"한"_qs);
    ASSERT_EQ(f.calls.size(), 1u);
    EXPECT_EQ(f.calls[0].second, u"한"_qs);
    EXPECT_EQ(f.field.text(), u"한"_qs);
    // Committing one syllable while the next starts: still composing, still untouched.
    f.compose(u"ㄱ"_qs, u"글"_qs);
    EXPECT_EQ(f.calls.size(), 1u);
    f.compose({}, u"가"_qs);
    ASSERT_EQ(f.calls.size(), 2u);
    EXPECT_EQ(f.calls[1], std::make_pair(u"한"_qs, u"한글가"_qs));
}

TEST(VosselDigitField, ARejectingTransformRestoresThePreviousTextWithTheCaretAtTheEnd)
{
    Fixture f(digitsOnly);
    f.type("12");
    f.field.lineEdit()->setCursorPosition(1);
    f.type("a");
    EXPECT_EQ(f.field.lineEdit()->text(), "12");
    EXPECT_EQ(f.field.lineEdit()->cursorPosition(), 2);
    EXPECT_EQ(f.written, (std::vector<QString>{"1", "12"}));
}

TEST(VosselDigitField, AnAcceptingTransformKeepsTheCaretWhereTheUserPutIt)
{
    Fixture f;
    f.type("14");
    f.field.lineEdit()->setCursorPosition(1);
    f.type("3");
    EXPECT_EQ(f.field.text(), "134");
    EXPECT_EQ(f.field.lineEdit()->cursorPosition(), 2);
}

TEST(VosselDigitField, TheCallersTextReplacesTheEntryWithTheCaretAtTheEnd)
{
    Fixture f;
    f.type("1");
    f.field.lineEdit()->setCursorPosition(0);
    f.field.setText("2024.03.05");
    EXPECT_EQ(f.field.lineEdit()->text(), "2024.03.05");
    EXPECT_EQ(f.field.lineEdit()->cursorPosition(), 10);
    EXPECT_EQ(f.written, (std::vector<QString>{"1"})); // the caller's own change is not reported back
}

TEST(VosselDigitField, EditingIsReportedOnceEachWayAndReturnSubmitsOnce)
{
    Fixture f;
    f.type("7"); // no focus-in was reported: the first change begins editing
    EXPECT_EQ(f.editingReports, (std::vector<bool>{true}));
    key(f.field.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.submits, 1);
    EXPECT_EQ(f.editingReports, (std::vector<bool>{true, false}));
    f.type("8");
    EXPECT_EQ(f.editingReports, (std::vector<bool>{true, false, true}));
}

TEST(VosselDigitField, ADisabledAncestorDisablesTheEntry)
{
    QWidget parent;
    Fixture f;
    f.field.setParent(&parent);
    parent.setEnabled(false);
    EXPECT_FALSE(f.field.lineEdit()->isEnabled());
    parent.setEnabled(true);
    EXPECT_TRUE(f.field.lineEdit()->isEnabled());
}

TEST(VosselDigitField, BoxesAreAtLeastFortyTwoHighAndFormFieldsPickTheirFont)
{
    Fixture f;
    EXPECT_GE(f.field.sizeHint().height(), 42);
    EXPECT_EQ(f.field.lineEdit()->objectName(), "goal-manager-edit-deadline-days");
    EXPECT_EQ(f.field.lineEdit()->placeholderText(), "D-30");
    VosselFormTextFieldStyle numeric(true), plain(false);
    EXPECT_EQ(numeric.lineEdit()->font().family(), VosselFont::monospacedFamily);
    EXPECT_EQ(numeric.lineEdit()->font().pixelSize(), 12);
    EXPECT_EQ(plain.lineEdit()->font().family(), VosselFont::systemFamily);
    EXPECT_EQ(plain.lineEdit()->font().pixelSize(), 13); // 12.5 rounds when drawn
    EXPECT_GE(plain.sizeHint().height(), 42);
}
