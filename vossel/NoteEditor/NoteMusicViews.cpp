#include "vossel/NoteEditor/NoteMusicViews.h"

#include "vossel/NoteEditor/NoteMusicController.h"
#include "theme/Symbols/VosselSymbol.h"
#include "vossel/TextEditing/TextEditingColors.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace vossel {

NoteMusicSettingsView::NoteMusicSettingsView(NoteMusicController &music, QWidget *parent) : QWidget(parent), m_music(music)
{
    setObjectName(QStringLiteral("note-music-settings"));
    const QString muted = textEditingColor(TextEditingColor::muted).name();
    auto *column = new QVBoxLayout(this);
    column->setSpacing(10);
    m_switch = new QCheckBox(QStringLiteral("쓰기 음악"), this);
    m_switch->setObjectName(QStringLiteral("settings-music-enabled"));
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) {
        on ? m_music.enable() : m_music.disable();
        render();
    });
    column->addWidget(m_switch);
    m_track = new QLabel(this);
    m_track->setObjectName(QStringLiteral("settings-music-track"));
    m_track->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(muted));
    auto *trackRow = new QHBoxLayout;
    trackRow->setSpacing(6);
    auto *shuffle = new QLabel(this);
    shuffle->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"shuffle", 11, textEditingColor(TextEditingColor::muted))));
    trackRow->addWidget(shuffle);
    trackRow->addWidget(m_track, 1);
    column->addLayout(trackRow);
    auto *volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(10);
    auto *speaker = new QLabel(this);
    speaker->setPixmap(QPixmap::fromImage(VosselSymbol::image(u"speaker.wave.1", 11, textEditingColor(TextEditingColor::muted))));
    volumeRow->addWidget(speaker);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setRange(0, 1000);
    m_volume->setObjectName(QStringLiteral("settings-music-volume"));
    m_volume->setAccessibleName(QStringLiteral("음악 음량"));
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) {
        m_music.setVolume(v / 1000.0);
        m_percent->setText(percentText(m_music.volume()));
    });
    volumeRow->addWidget(m_volume, 1);
    m_percent = new QLabel(this);
    m_percent->setFixedWidth(34);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_percent->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(muted));
    volumeRow->addWidget(m_percent);
    column->addLayout(volumeRow);
    m_status = new QLabel(this);
    m_status->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(muted));
    column->addWidget(m_status);
    m_error = new QLabel(this);
    m_error->setStyleSheet(QStringLiteral("font-size: 11px; color: red;"));
    column->addWidget(m_error);
    connect(&m_music, &NoteMusicController::changed, this, &NoteMusicSettingsView::render);
    render();
}

QString NoteMusicSettingsView::trackText(const NoteMusicController &music)
{
    return music.isPlaying() ? QStringLiteral("지금 곡: ") + music.currentTrack().title
                             : QStringLiteral("메모창을 열 때마다 곡을 무작위로 골라 반복해요.");
}

QString NoteMusicSettingsView::statusText(const NoteMusicController &music)
{
    if (music.isPreparing())
        return QStringLiteral("음악을 준비하고 있어요…");
    if (music.isEnabled() && !music.isPlaying())
        return QStringLiteral("메모 입력창으로 돌아가면 재생돼요.");
    return {};
}

QString NoteMusicSettingsView::percentText(double volume)
{
    return QString::number(std::lround(volume * 100)) + u'%';
}

void NoteMusicSettingsView::render()
{
    m_switch->setChecked(m_music.isEnabled());
    m_track->setText(trackText(m_music));
    const QSignalBlocker quiet(m_volume);
    m_volume->setValue(int(std::lround(m_music.volume() * 1000)));
    m_percent->setText(percentText(m_music.volume()));
    m_status->setText(statusText(m_music));
    m_status->setVisible(!m_status->text().isEmpty());
    m_error->setText(m_music.error().value_or(QString()));
    m_error->setVisible(m_music.error().has_value());
}

NoteMusicToggleButton::NoteMusicToggleButton(NoteMusicController &music, QWidget *parent)
    : QPushButton(parent), m_music(music)
{
    setObjectName(QStringLiteral("note-music-toggle"));
    setAccessibleName(QStringLiteral("쓰기 음악"));
    setFixedSize(28, 28);
    setFlat(true);
    connect(this, &QPushButton::clicked, this, [this] { m_music.isEnabled() ? m_music.disable() : m_music.enable(); });
    connect(&m_music, &NoteMusicController::changed, this, &NoteMusicToggleButton::render);
    render();
}

QString NoteMusicToggleButton::toolTipText(const NoteMusicController &music)
{
    QString text;
    if (music.error())
        text += *music.error() + u'\n';
    text += music.isEnabled() ? QStringLiteral("쓰기 음악 끄기") : QStringLiteral("쓰기 음악 켜기");
    text += QStringLiteral(" · ") + music.currentTrack().title;
    text += QStringLiteral("\n메모 입력창이 활성화되어 있을 때 재생해요.");
    text += QStringLiteral("\n오른쪽 클릭으로 곡과 음량을 선택해요.");
    return text;
}

QString NoteMusicToggleButton::accessibilityValue(const NoteMusicController &music)
{
    if (music.error())
        return *music.error();
    if (!music.isEnabled())
        return QStringLiteral("꺼짐");
    if (music.isPreparing())
        return QStringLiteral("준비 중");
    if (music.isPlaying())
        return QStringLiteral("재생 중");
    return QStringLiteral("켜짐 · 메모창 대기 중");
}

void NoteMusicToggleButton::render()
{
    setToolTip(toolTipText(m_music));
    setAccessibleDescription(accessibilityValue(m_music));
    setCheckable(true);
    setChecked(m_music.isEnabled());
    update();
}

QMenu *NoteMusicToggleButton::makeMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    for (const NoteMusicTrack &track : NoteMusicTrack::builtIn()) {
        const bool current = track == m_music.currentTrack();
        QAction *item = menu->addAction(VosselSymbol::icon(current ? SymbolName(u"checkmark") : SymbolName(u"music.note"), 12,
                                                           textEditingColor(TextEditingColor::muted)),
                                        track.title);
        connect(item, &QAction::triggered, this, [this, track] { m_music.chooseTrack(track); });
    }
    menu->addSeparator();
    QMenu *volume = menu->addMenu(QStringLiteral("음량"));
    const std::pair<QString, double> steps[] = {
        {QStringLiteral("작게"), 0.12}, {QStringLiteral("기본"), 0.22}, {QStringLiteral("조금 크게"), 0.4}};
    for (const auto &[title, value] : steps) {
        const double v = value;
        connect(volume->addAction(title), &QAction::triggered, this, [this, v] { m_music.setVolume(v); });
    }
    return menu;
}

void NoteMusicToggleButton::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NoteMusicToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = textEditingColor(TextEditingColor::accent);
    if (m_music.isEnabled()) {
        QColor fill = accent;
        fill.setAlphaF(0.14f);
        QPainterPath square;
        square.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(square, fill);
    }
    VosselSymbol::paint(painter, u"music.note", QRectF(rect()),
                        m_music.isEnabled() ? accent : textEditingColor(TextEditingColor::muted), 14, QFont::Medium);
}

} // namespace vossel
