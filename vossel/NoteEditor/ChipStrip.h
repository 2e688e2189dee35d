#pragma once

#include <QHBoxLayout>
#include <QScrollArea>

namespace vossel {

// A row of chips that scrolls sideways without scroll indicators; chips go into `chips`.
inline QScrollArea *makeChipStrip(QWidget *parent, int spacing, int verticalPadding, QHBoxLayout *&chips)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *strip = new QWidget(scroll);
    chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    chips->setSpacing(spacing);
    scroll->setWidget(strip);
    return scroll;
}

} // namespace vossel
