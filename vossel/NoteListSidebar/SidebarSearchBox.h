#pragma once

#include "theme/Controls/ControlPainting.h"

#include <QWidget>

namespace vossel {

using ControlPainting::faded;

// The rounded box with a magnifying glass behind a sidebar search field.
class SidebarSearchBox : public QWidget
{
public:
    SidebarSearchBox(QWidget *parent, double cornerRadius, double glyphInset, double glyphSize)
        : QWidget(parent), m_radius(cornerRadius), m_glyphInset(glyphInset), m_glyphSize(glyphSize)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_radius;
    double m_glyphInset;
    double m_glyphSize;
};

} // namespace vossel
