#pragma once

#include <QVariant>
#include <QWidget>
#include <optional>
#include <vector>

class QMenu;

namespace vossel {

// A bordered box showing the current choice with an up-and-down chevron; a click opens a
// menu of the options with the chosen one checked. selectionChanged() is emitted only when
// the user picks a row; the caller then passes the new display text.
class VosselSelectBox : public QWidget
{
    Q_OBJECT
public:
    // One menu row: a value and its text, or a divider.
    struct Row
    {
        std::optional<QVariant> value;
        QString text;
        static Row option(QVariant value, QString text) { return {std::move(value), std::move(text)}; }
        static Row divider() { return {std::nullopt, {}}; }
    };

    VosselSelectBox(QString title, QVariant selection, QString display, std::optional<double> width, double maxWidth,
                    double height, std::vector<Row> options, QWidget *parent = nullptr);

    const QVariant &selection() const { return m_selection; }
    void setSelection(const QVariant &selection) { m_selection = selection; }
    const QString &display() const { return m_display; }
    void setDisplay(const QString &display);
    void setOptions(std::vector<Row> options) { m_options = std::move(options); }

    // The menu as it would open now (the caller of a test may trigger its actions).
    QMenu *makeMenu();

    QSize sizeHint() const override;

    static constexpr double horizontalPadding = 12;
    static constexpr double spacing = 8;
    static constexpr double disabledOpacity = 0.55;

signals:
    void selectionChanged(const QVariant &selection);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openMenu();
    QString m_title;
    QVariant m_selection;
    QString m_display;
    std::optional<double> m_width;
    double m_maxWidth;
    double m_height;
    std::vector<Row> m_options;
};

} // namespace vossel
