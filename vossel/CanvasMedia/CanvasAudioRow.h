#pragma once

#include <QAbstractButton>
#include <QString>
#include <QUuid>
#include <optional>

namespace vossel {

class CanvasAudioPlayback;

// The one-line player of an audio memo: play circle, file name, progress and time. It
// plays through the shared playback object and repaints from its reports.
class CanvasAudioRow : public QAbstractButton
{
    Q_OBJECT
public:
    CanvasAudioRow(const QUuid &noteID, QString filename, bool isElsewhere, std::optional<QString> url,
                   std::optional<QUuid> canvasID, double height, CanvasAudioPlayback &playback,
                   QWidget *parent = nullptr);

    // "m:ss", or "h:mm:ss" from an hour; negative seconds read 0:00.
    static QString clockText(double seconds);

    bool isCurrent() const;
    bool showsPlaying() const;
    QString timeText() const;
    QString availabilityText() const;
    double progressFraction() const;

    // The file's length text, once known.
    std::optional<QString> length;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QUuid m_noteID;
    QString m_filename;
    bool m_isElsewhere;
    std::optional<QString> m_url;
    std::optional<QUuid> m_canvasID;
    CanvasAudioPlayback &m_playback;
};

} // namespace vossel
