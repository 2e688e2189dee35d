#pragma once

#include "vossel/App/Published.h"

#include <QAbstractButton>
#include <QPointer>
#include <functional>
#include <vector>

class QVariantAnimation;

namespace vossel {

class UniverseAttention;

// The compact button that opens the goal universe: a planet with its ring and moon in a
// rounded frame, optionally titled "Pim Universe". It pulses slowly while the universe
// needs attention and has never been opened (not while the application is inactive or
// motion is reduced), and shows a badge while new goals wait to be seen.
class CanvasUniverseButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int pulseMilliseconds = 1250;

    CanvasUniverseButton(UniverseAttention &attention, double controlSize, bool showsTitle, QWidget *parent = nullptr);
    ~CanvasUniverseButton() override;

    // The system's reduce-motion setting; none reads it as off.
    std::function<bool()> reduceMotion;
    void reduceMotionChanged() { updatePulse(); }

    bool shouldPulse() const;
    bool isPulsing() const;
    double scale() const { return std::min(m_controlSize / 28.0, 1.0); }
    double cornerRadius() const { return scale() * 9; }
    void setAppIsActive(bool active);
    // The accessibility value and the tooltip the attention calls for now.
    QString accessibilityValue() const;
    QString hint() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updatePulse();
    void stopPulse();
    void refreshTexts();

    QPointer<UniverseAttention> m_attention;
    double m_controlSize;
    bool m_showsTitle;
    bool m_hovered = false;
    bool m_appIsActive = false;
    double m_bright = 0; // 0 dim … 1 bright
    QVariantAnimation *m_pulse;
    std::vector<Cancellable> m_subscriptions;
};

} // namespace vossel
