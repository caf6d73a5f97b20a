#pragma once

#include <QLineEdit>

#include <optional>

class QToolButton;

namespace quarnel {

// A year box: an edit field that takes any text, with up and down arrows against its right
// edge. The arrows and the Up and Down keys step the year by one within 1900 to 2100, or the
// years of another calendar that hold those days, staying at a limit, and write the year as
// plain digits; typed years are not limited.
class CYearEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kLowest = 1900;
    static constexpr int kHighest = 2100;

    explicit CYearEdit(QWidget* parent = nullptr);

    // The box's number, read as the dialog takes it; empty when the text is no whole number.
    std::optional<int> Year() const;
    void SetYear(int year);
    // The years the arrows step within, `lowest` <= `highest`.
    void SetSteppingRange(int lowest, int highest);

    // A number outside the stepping range steps to the nearer limit. A text that is no number
    // steps from the last year the arrows wrote or the dialog put in: the arrows keep a year
    // of their own, which typing does not change until it is a number again.
    void StepBy(int steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int ArrowWidth() const;

    QToolButton* m_up;
    QToolButton* m_down;
    int m_lowest = kLowest;
    int m_highest = kHighest;
    int m_position = kLowest;
};

}  // namespace quarnel
