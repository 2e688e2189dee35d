#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Localization/AppDateFormat.h"

#include <QTimeZone>
#include <QWidget>
#include <memory>

class QAbstractButton;
class QCalendarWidget;
class QLabel;

namespace vossel {

class UserDefaults;
class VosselDigitField;

// A date typed as digits into the chosen format's mask, or picked from a month calendar.
// Typed text is taken over only on Return or when editing ends, and only as a real day
// inside the range; until then a red hint names the mask. The caller owns the selection
// and the validity flag: setSelection()/setValid() never signal, selectionChanged() and
// validChanged() report the field's own writes.
class VosselDateField : public QWidget
{
    Q_OBJECT
public:
    struct Range
    {
        Date lower;
        Date upper;
    };

    VosselDateField(Date selection, Range range, QString accessibilityIdentifier,
                    std::shared_ptr<UserDefaults> preferences, QWidget *parent = nullptr);

    Date selection() const { return m_selection; }
    // The caller's change: the text follows unless the user is editing.
    void setSelection(Date selection);
    bool isValid() const { return m_valid; }
    void setValid(bool valid) { m_valid = valid; updateHint(); }
    // The preference under "Wembi.dateFormat.v1" changed: re-render, or flag while editing.
    void storedFormatChanged();
    // Days are read and written in this zone's Gregorian calendar (the system's by default).
    void setTimeZone(const QTimeZone &zone) { m_timeZone = zone; }

    const QString &text() const { return m_text; }
    bool isFocused() const { return m_focused; }
    bool showsCalendar() const { return m_showsCalendar; }
    AppDateFormat format() const;
    QString hintText() const;

    VosselDigitField *digitField() const { return m_digits; }
    QAbstractButton *calendarButton() const { return m_calendarButton; }
    QLabel *hintLabel() const { return m_hint; }
    // The popover's calendar (made on first opening).
    QCalendarWidget *calendar() const { return m_calendar; }

    // The digit field's transform.
    QString maskTypedText(const QString &previous, const QString &typed) const;
    void commitTypedText();
    void refreshTextFromSelection();
    void selectDateFromCalendar(Date date);
    void setShowsCalendar(bool shows);

signals:
    void selectionChanged(Date selection);
    void validChanged(bool valid);

private:
    void writeValid(bool valid);
    void writeText(const QString &text);
    void focusChanged(bool focused);
    void updateHint();
    void makePopover();
    QString m_identifier;
    std::shared_ptr<UserDefaults> m_preferences;
    Date m_selection;
    Range m_range;
    bool m_valid = true;
    bool m_focused = false;
    bool m_showsCalendar = false;
    QString m_text;
    QTimeZone m_timeZone = QTimeZone::systemTimeZone();
    VosselDigitField *m_digits = nullptr;
    QAbstractButton *m_calendarButton = nullptr;
    QLabel *m_hint = nullptr;
    QWidget *m_popover = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace vossel
