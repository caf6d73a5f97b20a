/*
 * Keeps two records of the year: the text, which the user may fill with anything, and m_position,
 * which stays within the stepping range. Arrow clicks and plain Up and Down keys all go through
 * StepBy, which starts from the text if it parses and from m_position if not, then writes both.
 * SetYear also sets both, but clamps only m_position.
 */
#include "YearEdit.h"

#include "calendar/YearText.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace quarnel {

namespace {

// A year box is read from its first 31 characters only, as the dialog always has; what
// follows them does not count.
constexpr auto kCharactersRead = static_cast<qsizetype>(kYearTextLength);

constexpr int kFrame = 1;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name,
                       const QString& spoken) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // An arrow has no text of its own for a screen reader to say.
    button->setAccessibleName(spoken);
    button->setArrowType(arrow);
    // Holding the mouse button down repeats clicked, so the year keeps stepping.
    button->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

}  // namespace

CYearEdit::CYearEdit(QWidget* parent)
    : QLineEdit(parent),
      m_up(MakeArrow(this, Qt::UpArrow, "up", tr("Next year"))),
      m_down(MakeArrow(this, Qt::DownArrow, "down", tr("Previous year"))) {
    // Keeps the typed text from running underneath the arrows.
    setTextMargins(0, 0, ArrowWidth() + kFrame, 0);
    connect(m_up, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

std::optional<int> CYearEdit::Year() const {
    return ParseYearText(text().left(kCharactersRead).toStdString());
}

void CYearEdit::SetYear(int year) {
    setText(QString::number(year));
    // The text shows the year as given: 1850 appears as 1850, while the default range makes
    // m_position 1900.
    m_position = std::clamp(year, m_lowest, m_highest);
}

void CYearEdit::SetSteppingRange(int lowest, int highest) {
    m_lowest = lowest;
    m_highest = highest;
    // Only the fallback year moves into the new range; the text stays until the next step.
    m_position = std::clamp(m_position, m_lowest, m_highest);
}

void CYearEdit::StepBy(int steps) {
    const std::optional<int> year = Year();
    // The sum is made in long long because a typed year near the limit of int would overflow
    // before the clamp. With the default range, 1850 steps to 1900 in either direction, and 2500
    // to 2100.
    const long long from = year ? *year : m_position;
    m_position = static_cast<int>(std::clamp<long long>(from + steps, m_lowest, m_highest));
    setText(QString::number(m_position));
}

QSize CYearEdit::sizeHint() const {
    const QSize edit = QLineEdit::sizeHint();
    // Room for five digits, though never wider than an ordinary line edit's hint.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("00000"));
    return {std::min(edit.width(), digits + ArrowWidth() + 2 * fontMetrics().averageCharWidth()),
            edit.height()};
}

QSize CYearEdit::minimumSizeHint() const {
    return sizeHint();
}

void CYearEdit::keyPressEvent(QKeyEvent* event) {
    // With a modifier held, the key goes on to QLineEdit as usual.
    if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier) {
        StepBy(1);
        return;
    }
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier) {
        StepBy(-1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CYearEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // The arrows sit inside the box's frame against its right edge, so the box keeps its size.
    const QRect inside = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    const int width = ArrowWidth();
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    const int upper = inside.height() / 2;
    m_up->setGeometry(inside.right() + 1 - width, inside.top(), width, upper);
    m_down->setGeometry(inside.right() + 1 - width, inside.top() + upper, width,
                        inside.height() - upper);
}

int CYearEdit::ArrowWidth() const {
    return fontMetrics().height();
}

}  // namespace quarnel
