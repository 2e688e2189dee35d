#pragma once

#include <QAbstractButton>
#include <functional>
#include <optional>

namespace vossel {

class TagChipRemoveButton;

// The capsule that shows one tag: name, optional count, pin mark, selected state and, when
// the caller gives onRemove, a remove button shown while the pointer is over the chip.
class VosselTagChip : public QAbstractButton
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        std::optional<qint64> count;
        bool selected = false;
        bool pinned = false;
        double fontSize = 11;
        double height = 24;
        std::optional<QString> removeLabel;
        std::optional<QString> removeIdentifier;
        std::function<void()> onRemove;
        std::function<void()> action;
    };

    explicit VosselTagChip(Options options, QWidget *parent = nullptr);

    const Options &options() const { return m_options; }
    bool isHovering() const { return m_hovering; }
    bool isRemovable() const { return bool(m_options.onRemove); }
    // The count text, shown only for a count of 2 or more.
    std::optional<QString> countText() const;
    QAbstractButton *removeButton() const;

    struct Colors
    {
        QColor foreground;
        QColor background;
        QColor border;
    };
    Colors colors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr double leadingPadding = 9;
    static constexpr double removeWidth = 15;
    static constexpr double itemSpacing = 4;
    static constexpr double symbolSize = 7.5;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void setHovering(bool hovering);
    // Space right of the content: 9 for a plain chip; 1 + the remove strip + 3 otherwise.
    double trailingSpace() const;
    QFont titleFont() const;
    QFont countFont() const;
    Options m_options;
    bool m_hovering = false;
    TagChipRemoveButton *m_remove = nullptr;
};

} // namespace vossel
