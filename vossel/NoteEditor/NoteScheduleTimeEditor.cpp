#include "vossel/NoteEditor/NoteScheduleTimeEditor.h"

#include "theme/Controls/VosselBoxedButton.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vossel {

namespace {

QLocale formLocale(AppDateFormat format)
{
    switch (format) {
    case AppDateFormat::korean: return QLocale(QStringLiteral("ko_KR"));
    case AppDateFormat::american: return QLocale(QStringLiteral("en_US"));
    case AppDateFormat::european: return QLocale(QStringLiteral("en_GB"));
    case AppDateFormat::iso8601: return QLocale(QStringLiteral("en_SE"));
    case AppDateFormat::system: break;
    }
    return QLocale::system();
}

QString css(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(css(VosselTheme::line())));
    return line;
}

QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *label = new QLabel(caption, box);
    label->setStyleSheet(QStringLiteral("font-size: 10px; font-weight: 600; color: %1;").arg(css(VosselTheme::muted())));
    column->addWidget(label);
    column->addWidget(control);
    return box;
}

} // namespace

QString NoteScheduleTimeEditor::dateLabel(AppDateFormat format, Date start, const QTimeZone &timeZone)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(start.secondsSince1970 * 1000), timeZone);
    const QString weekday = formLocale(format).toString(moment.date(), QStringLiteral("ddd"));
    return string(format, start, DateTemplate::full, timeZone) + QStringLiteral(" (") + weekday + u')';
}

NoteScheduleTimeEditor::NoteScheduleTimeEditor(const NoteScheduleEvent &event, AppDateFormat format,
                                               std::function<bool(const QString &, Date, Date)> reschedule,
                                               std::function<void()> onReveal, std::function<void()> onClose,
                                               QWidget *parent, QTimeZone timeZone)
    : QWidget(parent),
      m_event(event),
      m_format(format),
      m_timeZone(timeZone),
      m_state(event.start, event.end, timeZone),
      m_reschedule(std::move(reschedule)),
      m_onReveal(std::move(onReveal)),
      m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("note-schedule-editor"));
    setFixedWidth(formWidth);
    setLocale(formLocale(format));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VosselTheme::paper());
    setPalette(palette);
    setStyleSheet(QStringLiteral("font-size: 11px;"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 14, 16, 11);
    header->setSpacing(7);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"calendar.badge.clock", 13, VosselTheme::accent(), QFont::DemiBold)));
    icon->setFixedSize(16, 16);
    icon->setScaledContents(true);
    header->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("일정 시간"), this);
    title->setStyleSheet(QStringLiteral("font-size: 12.5px; font-weight: bold; color: %1;").arg(css(VosselTheme::ink())));
    header->addWidget(title);
    header->addStretch(1);
    header->addSpacing(8);
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("note-schedule-editor-date-label"));
    m_dateLabel->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 500; color: %1;").arg(css(VosselTheme::muted())));
    header->addWidget(m_dateLabel);
    column->addLayout(header);
    column->addWidget(divider(this));

    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(16, 12, 16, 12);
    fields->setSpacing(9);
    m_day = new QDateEdit(this);
    m_day->setObjectName(QStringLiteral("note-schedule-editor-date"));
    m_day->setAccessibleName(QStringLiteral("날짜"));
    m_day->setCalendarPopup(true);
    connect(m_day, &QDateEdit::dateChanged, this, [this](const QDate &day) {
        if (!m_rendering)
            pickDay(day);
    });
    fields->addWidget(captioned(QStringLiteral("날짜"), m_day, this));

    auto *times = new QHBoxLayout;
    times->setSpacing(0);
    m_start = new QTimeEdit(this);
    m_start->setObjectName(QStringLiteral("note-schedule-editor-start"));
    m_start->setAccessibleName(QStringLiteral("시작"));
    m_start->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(m_start, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
        if (!m_rendering)
            setStartTime(time);
    });
    times->addWidget(captioned(QStringLiteral("시작"), m_start, this));
    auto *arrow = new QLabel(this);
    arrow->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"arrow.right", 10, VosselTheme::muted(), QFont::DemiBold)));
    arrow->setFixedSize(10, 10);
    arrow->setScaledContents(true);
    arrow->setContentsMargins(0, 0, 0, 0);
    auto *arrowBox = new QVBoxLayout;
    arrowBox->setContentsMargins(10, 14, 10, 0);
    arrowBox->addWidget(arrow);
    times->addLayout(arrowBox);
    m_end = new QTimeEdit(this);
    m_end->setObjectName(QStringLiteral("note-schedule-editor-end"));
    m_end->setAccessibleName(QStringLiteral("끝"));
    m_end->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(m_end, &QTimeEdit::timeChanged, this, [this](const QTime &time) {
        if (!m_rendering)
            setEndTime(time);
    });
    times->addWidget(captioned(QStringLiteral("끝"), m_end, this));
    times->addStretch(1);
    fields->addLayout(times);

    auto *presets = new QHBoxLayout;
    presets->setContentsMargins(0, 2, 0, 0);
    presets->setSpacing(5);
    for (const auto &preset : NoteScheduleTimeEditorState::presets) {
        auto *chip = new QPushButton(QString::fromUtf16(preset.label), this);
        chip->setObjectName(QStringLiteral("note-schedule-editor-duration-%1").arg(preset.minutes));
        chip->setFlat(true);
        chip->setCursor(Qt::PointingHandCursor);
        const int minutes = preset.minutes;
        connect(chip, &QPushButton::clicked, this, [this, minutes] { applyPreset(minutes); });
        presets->addWidget(chip);
        m_presets[preset.minutes] = chip;
    }
    presets->addStretch(1);
    fields->addLayout(presets);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("note-schedule-editor-message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(css(VosselTheme::danger())));
    fields->addWidget(m_message);
    column->addLayout(fields);
    column->addWidget(divider(this));

    auto *footerBox = new QWidget(this);
    QColor footerFill = VosselTheme::sidebar();
    footerFill.setAlphaF(0.45f);
    footerBox->setAutoFillBackground(true);
    QPalette footerPalette = footerBox->palette();
    footerPalette.setColor(QPalette::Window, footerFill);
    footerBox->setPalette(footerPalette);
    auto *footer = new QHBoxLayout(footerBox);
    footer->setContentsMargins(16, 11, 16, 11);
    auto *revealButton = new QPushButton(QStringLiteral("캘린더에서 보기"), footerBox);
    revealButton->setObjectName(QStringLiteral("note-schedule-editor-reveal"));
    revealButton->setFlat(true);
    revealButton->setIcon(VosselSymbol::icon(u"calendar", 11, VosselTheme::accent()));
    revealButton->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 500; color: %1; border: none;")
                                    .arg(css(VosselTheme::accent())));
    connect(revealButton, &QPushButton::clicked, this, &NoteScheduleTimeEditor::reveal);
    footer->addWidget(revealButton);
    footer->addStretch(1);
    footer->addSpacing(12);
    auto *cancelButton = new VosselButtonStyle(QStringLiteral("취소"), VosselButtonStyle::Variant::secondary, 32, 12, 12, footerBox);
    cancelButton->setObjectName(QStringLiteral("note-schedule-editor-cancel"));
    connect(cancelButton, &QAbstractButton::clicked, this, &NoteScheduleTimeEditor::cancel);
    footer->addWidget(cancelButton);
    auto *saveButton = new VosselButtonStyle(QStringLiteral("저장"), VosselButtonStyle::Variant::primary, 32, 12, 12, footerBox);
    saveButton->setObjectName(QStringLiteral("note-schedule-editor-save"));
    connect(saveButton, &QAbstractButton::clicked, this, &NoteScheduleTimeEditor::save);
    footer->addWidget(saveButton);
    column->addWidget(footerBox);
    m_saveButton = saveButton;
    render();
}

void NoteScheduleTimeEditor::setStartTime(const QTime &time)
{
    const QDateTime start = m_state.local(m_state.start());
    m_state.setStart(m_state.date(QDateTime(start.date(), time, m_timeZone)));
    render();
}

void NoteScheduleTimeEditor::setEndTime(const QTime &time)
{
    const QDateTime start = m_state.local(m_state.start());
    QDateTime end(start.date(), time, m_timeZone);
    // An end clock time before the start means the next day (midnight ends the day).
    if (end <= start)
        end = QDateTime(start.date().addDays(1), time, m_timeZone);
    m_state.setEnd(m_state.date(end));
    render();
}

void NoteScheduleTimeEditor::pickDay(const QDate &day)
{
    m_state.pickDay(day);
    render();
}

void NoteScheduleTimeEditor::applyPreset(int minutes)
{
    m_state.applyPreset(minutes);
    render();
}

void NoteScheduleTimeEditor::save()
{
    if (!m_state.canSave())
        return;
    if (m_reschedule && m_reschedule(m_event.id, m_state.start(), m_state.end())) {
        if (m_onClose)
            m_onClose();
        return;
    }
    m_state.saveFailed();
    render();
}

void NoteScheduleTimeEditor::cancel()
{
    if (m_onClose)
        m_onClose();
}

void NoteScheduleTimeEditor::reveal()
{
    const auto onReveal = m_onReveal;
    if (m_onClose)
        m_onClose();
    if (onReveal)
        onReveal();
}

void NoteScheduleTimeEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        save();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NoteScheduleTimeEditor::render()
{
    m_rendering = true;
    const QDateTime start = m_state.local(m_state.start());
    const QDateTime end = m_state.local(m_state.end());
    m_dateLabel->setText(dateLabel(m_format, m_state.start(), m_timeZone));
    m_day->setDate(start.date());
    m_start->setTime(start.time());
    m_end->setTime(end.time());
    const auto selected = m_state.selectedPreset();
    for (auto &[minutes, chip] : m_presets) {
        const bool on = selected == minutes;
        QColor fill = VosselTheme::accent();
        if (!on)
            fill.setAlphaF(0.08f);
        chip->setStyleSheet(QStringLiteral("QPushButton { font-size: 10px; font-weight: %1; color: %2; background: %3;"
                                           " border: none; border-radius: 9px; padding: 4px 8px; }")
                                .arg(on ? 600 : 500)
                                .arg(css(on ? VosselTheme::controlAccentForeground() : VosselTheme::accent()), css(fill)));
        chip->setProperty("selected", on);
    }
    m_message->setText(m_state.message());
    m_message->setVisible(!m_message->text().isEmpty());
    m_saveButton->setEnabled(m_state.canSave());
    m_rendering = false;
}

} // namespace vossel
