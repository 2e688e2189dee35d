#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

namespace vossel {

// What the ghost shows: the dragged memo's title and, from two cards on, their count.
class CanvasForeignDragGhostView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int width = 170;
    static constexpr int height = 56;
    static inline const QString emptyTitle = QStringLiteral("메모");

    explicit CanvasForeignDragGhostView(QWidget *parent = nullptr);
    void setContent(const QString &title, int count);
    const QString &title() const { return m_title; }
    int count() const { return m_count; }
    QString shownTitle() const { return m_title.isEmpty() ? emptyTitle : m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    int m_count = 1;
};

// The panel that follows the pointer while a dragged card hovers over another canvas. One
// for the process, made on the first show and only hidden afterwards; it never takes input.
class CanvasForeignDragGhost
{
public:
    static CanvasForeignDragGhost &shared();

    void show(const QString &title, int count, QPoint globalPoint);
    void hide();

    // The panel, none before the first show.
    QWidget *panel() const { return m_panel; }
    const std::optional<std::pair<QString, int>> &shown() const { return m_shown; }
    int contentBuildCount() const { return m_builds; }

private:
    CanvasForeignDragGhost() = default;
    QPointer<QWidget> m_panel;
    QPointer<CanvasForeignDragGhostView> m_content;
    std::optional<std::pair<QString, int>> m_shown;
    int m_builds = 0;
};

} // namespace vossel
