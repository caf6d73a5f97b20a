#pragma once

#include "calendar/ColorSource.h"
#include "settings/ColorRef.h"

#include <QWidget>

#include <array>

namespace quarnel {

// A small month heading and weekday row as a page shows them in a colour scheme: the heading
// with its month name and the links to the neighbouring months, the row of weekday names, on
// the page's background. It takes the focus never and changes nothing.
class CSchemePreview : public QWidget {
    Q_OBJECT

public:
    // The colour of links that a page leaves to the browser, which most browsers draw in.
    static constexpr COLORREF kLinkColor = 0x00EE0000;

    explicit CSchemePreview(QWidget* parent = nullptr);

    void SetColor(ColorRole role, COLORREF color);
    COLORREF Color(ColorRole role) const { return m_colors[static_cast<std::size_t>(role)]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Margin() const;
    QFont HeadingFont() const;
    QFont LinkFont() const;
    QFont WeekdayFont() const;
    int HeadingHeight() const;
    int WeekdayHeight() const;

    std::array<COLORREF, kColorRoleCount> m_colors{};
};

}  // namespace quarnel
