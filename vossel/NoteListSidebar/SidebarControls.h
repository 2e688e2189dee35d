#pragma once

#include "theme/Controls/ControlPainting.h"

#include <QAbstractButton>
#include <QFont>
#include <QString>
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

// A plain button that paints one symbol.
class SidebarSymbolButton : public QAbstractButton
{
public:
    SidebarSymbolButton(QString symbol, double size, QFont::Weight weight, QSize box, QWidget *parent);
    void setSymbol(const QString &symbol);
    QColor color;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_symbol;
    double m_size;
    QFont::Weight m_weight;
};

} // namespace vossel
