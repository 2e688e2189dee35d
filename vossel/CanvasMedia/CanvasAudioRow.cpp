#include "vossel/CanvasMedia/CanvasAudioRow.h"

#include "VosselCore/Base/UUID.h"
#include "VosselCore/Localization/CoreStrings.h"
#include "theme/Skin/VosselTheme.h"
#include "theme/Symbols/VosselSymbol.h"
#include "theme/Typography/VosselFont.h"
#include "vossel/CanvasMedia/CanvasAudioPlayback.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vossel {

CanvasAudioRow::CanvasAudioRow(const QUuid &noteID, QString filename, bool isElsewhere, std::optional<QString> url,
                               std::optional<QUuid> canvasID, double height, CanvasAudioPlayback &playback,
                               QWidget *parent)
    : QAbstractButton(parent)
    , m_noteID(noteID)
    , m_filename(std::move(filename))
    , m_isElsewhere(isElsewhere)
    , m_url(std::move(url))
    , m_canvasID(std::move(canvasID))
    , m_playback(playback)
{
    setObjectName(QStringLiteral("canvas-audio-play-") + uuidText(noteID));
    setFixedHeight(int(std::lround(height)));
    setEnabled(m_url.has_value());
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { m_playback.toggle(m_noteID, m_url, m_canvasID); });
    connect(&m_playback, &CanvasAudioPlayback::changed, this, &CanvasAudioRow::refresh);
    refresh();
}

QString CanvasAudioRow::clockText(double seconds)
{
    const long long s = std::max(0LL, (long long)std::floor(seconds));
    if (s < 3600)
        return QString::asprintf("%lld:%02lld", (s % 3600) / 60, s % 60);
    return QString::asprintf("%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

bool CanvasAudioRow::isCurrent() const
{
    return m_playback.noteID() == m_noteID;
}

bool CanvasAudioRow::showsPlaying() const
{
    return isCurrent() && m_playback.isPlaying();
}

QString CanvasAudioRow::timeText() const
{
    if (!isCurrent())
        return length.value_or(QString());
    const QString total = m_playback.duration() > 0 ? clockText(m_playback.duration()) : length.value_or(QString());
    const QString elapsed = clockText(m_playback.elapsed());
    return total.isEmpty() ? elapsed : elapsed + QStringLiteral(" / ") + total;
}

QString CanvasAudioRow::availabilityText() const
{
    if (m_url)
        return {};
    return m_isElsewhere ? CoreStrings::localized(QStringLiteral("다른 기기에 있는 음원이에요"))
                         : CoreStrings::localized(QStringLiteral("원본 음원을 찾지 못했어요"));
}

double CanvasAudioRow::progressFraction() const
{
    if (!isCurrent() || m_playback.duration() <= 0)
        return 0;
    return std::min(m_playback.elapsed() / m_playback.duration(), 1.0);
}

void CanvasAudioRow::refresh()
{
    setAccessibleName(m_filename + (showsPlaying() ? CoreStrings::localized(QStringLiteral(" 일시정지"))
                                                   : CoreStrings::localized(QStringLiteral(" 재생"))));
    update();
}

void CanvasAudioRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor wash = VosselTheme::accent();
    wash.setAlphaF(0.07f);
    p.fillRect(rect(), wash);

    const bool available = m_url.has_value();
    const bool playing = showsPlaying();
    const QRectF circle(13, (height() - 32) / 2.0, 32, 32);
    QColor fill = available ? VosselTheme::accent() : VosselTheme::muted();
    if (!available)
        fill.setAlphaF(0.2f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(circle);
    const QRectF glyph = circle.translated(playing ? 0 : 1, 0);
    VosselSymbol::paint(p, playing ? SymbolName(u"pause.fill") : SymbolName(u"play.fill"), glyph,
                        available ? VosselTheme::paper() : VosselTheme::muted(), 13, QFont::DemiBold);

    const double left = circle.right() + 10;
    const double right = width() - 13;
    const QFont nameFont = VosselFont::system(12, QFont::DemiBold);
    const QFont smallFont = VosselFont::system(10);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF smallMetrics(smallFont);
    const double block = nameMetrics.height() + 5 + smallMetrics.height();
    double y = (height() - block) / 2.0;
    p.setFont(nameFont);
    p.setPen(VosselTheme::ink());
    p.drawText(QRectF(left, y, right - left, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameMetrics.elidedText(m_filename, Qt::ElideMiddle, right - left));
    y += nameMetrics.height() + 5;
    p.setFont(smallFont);
    p.setPen(VosselTheme::muted());
    if (!available) {
        p.drawText(QRectF(left, y, right - left, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   availabilityText());
        return;
    }
    const QString time = timeText();
    const double timeWidth = time.isEmpty() ? 0 : smallMetrics.horizontalAdvance(time);
    const double barRight = right - (timeWidth > 0 ? timeWidth + 6 : 0);
    const QRectF track(left, y + (smallMetrics.height() - 3) / 2.0, std::max(0.0, barRight - left), 3);
    QColor trackColour = VosselTheme::ink();
    trackColour.setAlphaF(0.12f);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColour);
    p.drawRoundedRect(track, 1.5, 1.5);
    const double fraction = progressFraction();
    if (fraction > 0) {
        p.setBrush(VosselTheme::accent());
        p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * fraction, 3)), 1.5, 1.5);
    }
    if (!time.isEmpty()) {
        p.setPen(VosselTheme::muted());
        p.drawText(QRectF(barRight + 6, y, timeWidth + 1, smallMetrics.height()), Qt::AlignRight | Qt::AlignVCenter, time);
    }
}

} // namespace vossel
