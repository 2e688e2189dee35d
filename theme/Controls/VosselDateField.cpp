#include "theme/Controls/VosselDateField.h"

#include "platform/Defaults/UserDefaults.h"
#include "theme/Controls/ControlPainting.h"
#include "theme/Controls/VosselDigitField.h"
#include "theme/Skin/ThemeStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vossel {

namespace {

// The small square button that opens the month calendar.
class CalendarButton : public QAbstractButton
{
public:
    explicit CalendarButton(QWidget *parent) : QAbstractButton(parent)
    {
        setFixedSize(28, 28);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(ControlPainting::enabledOpacity(this, 0.48));
        const QRectF box = rect();
        painter.fillPath(ControlPainting::roundedRect(box, 7), VosselTheme::sidebar());
        // 0.8 points centred on the edge.
        painter.setPen(QPen(VosselTheme::line(), 0.8));
        painter.drawPath(ControlPainting::roundedRect(box.adjusted(0.4, 0.4, -0.4, -0.4), 7));
        VosselSymbol::paint(painter, u"calendar", box, VosselTheme::accent(), 13);
    }
};

// The popover: closes on an outside click and reports it, like the toolkit's dismissal.
class CalendarPopover : public QWidget
{
public:
    CalendarPopover(QWidget *anchor, std::function<void()> dismissed)
        : QWidget(anchor, Qt::Popup), m_dismissed(std::move(dismissed))
    {
    }

protected:
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        m_dismissed();
    }

private:
    std::function<void()> m_dismissed;
};

// The standard red of the platform's light and dark looks.
QColor systemRed()
{
    return VosselTheme::isDark() ? QColor(255, 69, 58) : QColor(255, 59, 48);
}

QDate dayIn(Date date, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(date.secondsSince1970 * 1000), zone).date();
}

} // namespace

VosselDateField::VosselDateField(Date selection, Range range, QString accessibilityIdentifier,
                                 std::shared_ptr<UserDefaults> preferences, QWidget *parent)
    : QWidget(parent), m_identifier(std::move(accessibilityIdentifier)), m_preferences(std::move(preferences)),
      m_selection(selection), m_range(range)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto *row = new QHBoxLayout;
    row->setSpacing(7);
    column->addLayout(row);

    m_digits = new VosselDigitField(
        {}, {.placeholder = inputMask(format()),
             .accessibilityIdentifier = m_identifier,
             .fontSize = 12,
             .transform = [this](const QString &previous, const QString &typed) { return maskTypedText(previous, typed); },
             .onEditingChanged = [this](bool editing) { focusChanged(editing); },
             .onSubmit = [this] { commitTypedText(); }},
        this);
    connect(m_digits, &VosselDigitField::textChanged, this, [this](const QString &typed) {
        m_text = typed;
        if (m_focused)
            writeValid(false);
    });
    row->addWidget(m_digits, 1);

    m_calendarButton = new CalendarButton(this);
    m_calendarButton->setObjectName(m_identifier + QStringLiteral("-calendar"));
    m_calendarButton->setToolTip(themeLocalized("달력에서 선택"));
    m_calendarButton->setAccessibleName(themeLocalized("달력에서 선택"));
    connect(m_calendarButton, &QAbstractButton::clicked, this, [this] { setShowsCalendar(!m_showsCalendar); });
    row->addWidget(m_calendarButton, 0, Qt::AlignVCenter);

    m_hint = new QLabel(this);
    m_hint->setFont(VosselFont::system(10.5));
    m_hint->setWordWrap(true);
    column->addWidget(m_hint);

    refreshTextFromSelection();
}

AppDateFormat VosselDateField::format() const
{
    return m_preferences ? AppDateFormats::current(*m_preferences) : AppDateFormat::system;
}

QString VosselDateField::hintText() const
{
    return inputMask(format()) + themeLocalized(" 숫자를 끝까지 입력한 뒤 Enter를 눌러 주세요.");
}

void VosselDateField::updateHint()
{
    m_hint->setVisible(!m_valid);
    if (!m_valid) {
        m_hint->setText(hintText());
        QPalette palette = m_hint->palette();
        palette.setColor(QPalette::WindowText, systemRed());
        m_hint->setPalette(palette);
    }
    m_digits->lineEdit()->setPlaceholderText(inputMask(format()));
}

void VosselDateField::writeValid(bool valid)
{
    const bool changed = m_valid != valid;
    m_valid = valid;
    updateHint();
    if (changed)
        emit validChanged(valid);
}

void VosselDateField::writeText(const QString &text)
{
    m_text = text;
    m_digits->setText(text);
}

QString VosselDateField::maskTypedText(const QString &previous, const QString &typed) const
{
    const AppDateFormat f = format();
    return applyInputMask(f, typedDigits(previous, typed, inputMaskGroupLengths(f)));
}

void VosselDateField::commitTypedText()
{
    const AppDateFormat f = format();
    const auto day = date(f, m_text, m_timeZone);
    if (!day || *day < m_range.lower || *day > m_range.upper) {
        writeValid(false);
        return;
    }
    const bool changed = m_selection != *day;
    m_selection = *day;
    writeText(maskedText(f, *day, m_timeZone));
    writeValid(true);
    if (changed)
        emit selectionChanged(m_selection);
}

void VosselDateField::refreshTextFromSelection()
{
    writeText(maskedText(format(), m_selection, m_timeZone));
    writeValid(true);
}

void VosselDateField::selectDateFromCalendar(Date picked)
{
    const bool changed = m_selection != picked;
    m_selection = picked;
    writeText(maskedText(format(), picked, m_timeZone));
    writeValid(true);
    // While the entry is being edited, the new text waits for Return like typed text.
    if (m_focused)
        writeValid(false);
    if (changed)
        emit selectionChanged(m_selection);
}

void VosselDateField::setSelection(Date selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    if (!m_focused)
        refreshTextFromSelection();
}

void VosselDateField::storedFormatChanged()
{
    if (m_focused)
        writeValid(false);
    else
        refreshTextFromSelection();
}

void VosselDateField::focusChanged(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    if (!focused)
        commitTypedText();
}

void VosselDateField::makePopover()
{
    auto *popover = new CalendarPopover(m_calendarButton, [this] { m_showsCalendar = false; });
    auto *layout = new QVBoxLayout(popover);
    layout->setContentsMargins(12, 12, 12, 12);
    m_calendar = new QCalendarWidget(popover);
    m_calendar->setAccessibleName(themeLocalized("날짜"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(m_calendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
        selectDateFromCalendar(Date{double(QDateTime(day, QTime(0, 0), m_timeZone).toSecsSinceEpoch())});
    });
    m_popover = popover;
}

void VosselDateField::setShowsCalendar(bool shows)
{
    if (!m_popover)
        makePopover();
    m_showsCalendar = shows;
    if (!shows) {
        m_popover->hide();
        return;
    }
    m_calendar->setDateRange(dayIn(m_range.lower, m_timeZone), dayIn(m_range.upper, m_timeZone));
    m_calendar->setSelectedDate(dayIn(m_selection, m_timeZone));
    m_popover->adjustSize();
    // Below the button, its arrow edge on the button's bottom.
    const QPoint anchor = m_calendarButton->mapToGlobal(QPoint(m_calendarButton->width() / 2, m_calendarButton->height()));
    m_popover->move(anchor.x() - m_popover->width() / 2, anchor.y() + 4);
    m_popover->show();
}

} // namespace vossel
