#pragma once

#include <QPushButton>
#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;

namespace vossel {

class NoteMusicController;

// The writing-music section of the settings: switch, track line, volume, status and error.
class NoteMusicSettingsView : public QWidget
{
public:
    explicit NoteMusicSettingsView(NoteMusicController &music, QWidget *parent = nullptr);

    static QString trackText(const NoteMusicController &music);
    static QString statusText(const NoteMusicController &music);
    static QString percentText(double volume);
    void render();

private:
    NoteMusicController &m_music;
    QCheckBox *m_switch;
    QLabel *m_track;
    QSlider *m_volume;
    QLabel *m_percent;
    QLabel *m_status;
    QLabel *m_error;
};

// The editor's music-note button: a click switches the music; a right click picks a track
// or a volume step.
class NoteMusicToggleButton : public QPushButton
{
public:
    explicit NoteMusicToggleButton(NoteMusicController &music, QWidget *parent = nullptr);

    static QString toolTipText(const NoteMusicController &music);
    static QString accessibilityValue(const NoteMusicController &music);
    void render();
    // The context menu's items, built for the current track.
    QMenu *makeMenu(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    NoteMusicController &m_music;
};

} // namespace vossel
