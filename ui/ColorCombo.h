#pragma once

#include "settings/ColorScheme.h"

#include <QComboBox>

#include <array>

class QPainter;

namespace quarnel {

class IPrompts;

// A drop-down list of sixteen standard colour swatches and one custom colour. Choosing the
// custom item opens a colour chooser; the list itself never touches the settings store.
class CColorCombo : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kPaletteSize = quarnel::kPaletteSize;
    static constexpr int kCustomItem = kCustomIndex;  // also the last item

    explicit CColorCombo(QWidget* parent = nullptr);

    // The seam through which the custom item asks for a colour. A form creates the picker,
    // so the seam comes after; until then the custom item opens no chooser.
    void SetPrompts(IPrompts& prompts) { m_prompts = &prompts; }

    // Changes what the custom item shows and gives; the chosen item stays.
    void SetCustomColor(COLORREF color);

    // The custom colour when the custom item is chosen, else the chosen swatch's colour.
    COLORREF GetColor() const;
    // "RRGGBB", capital hexadecimal digits, as the settings store and the pages keep it.
    QString GetHexColor() const;
    // The chosen colour's name for a reader of the screen: "dark red", or "Custom" with the
    // custom colour's digits.
    QString ColorName() const;

    // Draws item `index` into `itemRect`: the dropped list and the closed field both come
    // here, so that an item looks the same in both.
    void DrawItem(QPainter& painter, const QRect& itemRect, int index) const;

    // Items 0 to 15, in list order: the colour scheme's palette.
    const std::array<COLORREF, kPaletteSize> m_palette;

signals:
    // The colour that GetColor gives has changed, by a choice of item or a new custom colour.
    void ColorChanged(quarnel::COLORREF color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnActivated(int index);
    void AnnounceColor();
    void NameCustomItem();
    COLORREF ColorOfItem(int index) const;

    IPrompts* m_prompts = nullptr;
    COLORREF m_customColor = kFreshCustomColor;
};

}  // namespace quarnel
